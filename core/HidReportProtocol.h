#pragma once

#include "core/colorInfoData.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

// The 64-byte reports exchanged with the keyboard on its interface 2: builders
// of every output report and parsers of the input reports that carry data.
// Pure functions, usable from any thread.

constexpr int kHidReportSize = 64;

// An output report, always built from a zeroed buffer.
using HidOutputReport = std::array<unsigned char, kHidReportSize>;

namespace HidReportProtocol {

constexpr unsigned char kReportId = 0x01;
constexpr int kCommandByte = 1;
constexpr int kLengthByte = 5;
constexpr int kPayloadOffset = 6;

enum Command : unsigned char {
    ShakeHands = 0x01,
    InquireSideLightMode = 0x02,
    SixKey = 0x04,
    FullKey = 0x05,
    Multimedia = 0x06,
    Led = 0x07,
    SideLed = 0x08,
    CustomLed = 0x09,
    InquireLightMode = 0x0A,
    DeviceInfo = 0x0D,
    LightFrame = 0x0F,
    MouseKey = 0x13,
    Reset = 0x14,
    InquireSerialNumber = 0x15,
    WriteSerialNumber = 0x16,
    LightSynchronous = 0x17,
};

// Per-key custom colours: the drawn keyboard's grid, walked row by row.
constexpr int kGridRows = 6;
constexpr int kGridColumns = 22;
constexpr int kGridKeys = kGridRows * kGridColumns;
constexpr int kCustomLedPackets = 8;
constexpr int kCustomLedKeysPerPacket = 18;
struct KeyColour
{
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
};
using KeyColourGrid = std::array<std::array<KeyColour, kGridColumns>, kGridRows>;

// Payload size limit of one report (bytes 6 to 63).
constexpr int kMaxPayload = kHidReportSize - kPayloadOffset;
constexpr int kSerialNumberLength = 32;

// Report id, command and length byte; everything else zero.
HidOutputReport makeReport(unsigned char command, unsigned char lengthByte = 0);

HidOutputReport shakeHands();
// The handshake of the device information query: byte 15 carries 0x88.
HidOutputReport shakeHandsForInfoQuery();
HidOutputReport inquireSideLightMode();
HidOutputReport inquireLightMode();
HidOutputReport deviceInfoRequest();
HidOutputReport inquireSerialNumber();
HidOutputReport resetKeyboard();
HidOutputReport lightSynchronous(bool on);

// keys: six HID usages, 0 for none.
HidOutputReport writeSixKey(unsigned char modifiers, unsigned char reserved, const unsigned char* keys);
// Echo of a full key state: bytes 6 to 18 of the input report, unchanged.
HidOutputReport writeFullKey(const unsigned char* input, int length);
HidOutputReport writeMultimedia(unsigned char media, unsigned char browser, unsigned char tool);
HidOutputReport writeMouseKey(unsigned char buttons, unsigned char wheel);
// What the link must know of a command whose reports carry a state the
// keyboard keeps, or ask for it: one row per command. A command without a
// row carries no state.
struct StateCommand
{
    unsigned char command;
    // A key state the keyboard needs back in order to type when its link does
    // not forward. Answers to inquiries are never passed back: echoed, they
    // would be new inquiries, answered again endlessly.
    bool passedBack;
    // The newest report of the command makes the older ones pointless.
    bool supersededByNewer;
    // Kept by the keyboard until it is told otherwise: at a close, the newest
    // of each is what the keyboard must be left in.
    bool endState;
    // The length byte of the command's empty state, which lets go of all it
    // holds; 0 for a state that is left as last asked for, not let go.
    unsigned char releaseLength;
};
// The row of the command; null for a command that carries no state.
const StateCommand* stateCommand(unsigned char command);

// The state a keyboard is left in when nothing is held on it: no key, no
// full-key bit, no media bit, no button and the wheel at rest. Nothing for a
// command that carries no such state.
std::optional<HidOutputReport> releasedState(unsigned char command);
// A report of one of those commands, written by us or passed back as the
// keyboard sent it, holds nothing: every byte after the header is zero. A
// passed-back report is the keyboard's whole report, so a bit anywhere in it
// counts, not only where our own states put theirs.
bool holdsNothing(const unsigned char* report);
// serialNumber: the 32 characters of the new number (longer input is cut).
HidOutputReport writeSerialNumber(const QByteArray& serialNumber);

HidOutputReport writeLed(const colorInfoData& config);
HidOutputReport writeSideLed(const colorInfoData& config);

// One custom-colour packet: colours are red, green, blue per key (at most 58 bytes used).
HidOutputReport customLedPacket(unsigned char slot, unsigned char packetIndex, const QByteArray& colours);
// The eight packets of a whole grid: seven of 18 keys, the last of 6.
std::array<HidOutputReport, kCustomLedPackets> customLedPackets(unsigned char slot, const KeyColourGrid& grid);

// One light-frame report for the link's light queue; target 0 keys, 1 side lights.
HidOutputReport lightFrame(unsigned char target, unsigned char packetIndex, const QByteArray& colours);

// ---- input reports ----

// Byte at index, 0 beyond the bytes read or beyond the report.
unsigned char byteAt(const unsigned char* data, int length, int index);
unsigned char commandOf(const unsigned char* data, int length);

// Handshake answer: no value when the answer carries no game-mode field.
std::optional<bool> parseGameMode(const unsigned char* data, int length);

struct LightCapabilities
{
    QVector<int> effects;
    int maxSpeed = 0;
    int maxBrightness = 0;
};
// Capability lists of 0x0A (key effects) and 0x02 (side-light effects).
LightCapabilities parseLightCapabilities(const unsigned char* data, int length);

// NUL-terminated text from byte 6, never read past the end of the report.
QByteArray payloadText(const unsigned char* data, int length);

// Serial number of a 0x15 answer: up to 32 characters, ended early by a NUL.
QString parseSerialNumber(const unsigned char* data, int length);

// The comma-separated identity text of a 0x0D answer.
struct DeviceIdentity
{
    QString modelName;       // the field before the last comma
    QString firmwareVersion; // the last field
    QString leadingFields;   // every field before the model, commas removed
};
DeviceIdentity parseDeviceIdentity(const QString& text);

// Build date text "Mmm dd yyyy,hh:mm:ss" as "yyyy/M/dd hh:mm:ss" (the day as
// the text holds it, blanks removed; an unknown month counts as 1).
QString parseBuildDate(const QString& text);

} // namespace HidReportProtocol
