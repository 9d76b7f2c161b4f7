/*
 * Builds the fixed-size output reports sent to the keyboard and parses the reports it sends back.
 * Every builder starts from makeReport, which zeroes the report and sets the report id, command
 * and length bytes. The others then fill payload bytes at fixed positions. releasedState and
 * holdsNothing both read the state table through stateCommand. The parsers read through byteAt, so
 * a null or short input reads as zeros.
 */
#include "core/HidReportProtocol.h"

#include <QStringList>
#include <algorithm>

namespace HidReportProtocol {

namespace {
constexpr unsigned char kFullColourMode = 1;
constexpr unsigned char kStaticEffect = 0;
constexpr unsigned char kCapabilityMarkerA = 0xA5;
constexpr unsigned char kCapabilityMarkerB = 0x5A;
constexpr int kLastReportByte = kHidReportSize - 1;
constexpr int kFullKeyLast = 18;
constexpr int kColourBytes = 6; // bytes 9 to 14: colour 1 then colour 2

// Keeps only the low eight bits, so out-of-range settings wrap instead of clamping: 300 becomes 44
// and -1 becomes 255.
unsigned char toByte(int value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

void putPayload(HidOutputReport& report, const QByteArray& bytes)
{
    // Input longer than kMaxPayload is cut. Callers set the length byte.
    const int count = std::min<int>(bytes.size(), kMaxPayload);
    std::copy_n(reinterpret_cast<const unsigned char*>(bytes.constData()), count,
                report.begin() + kPayloadOffset);
}

// Effects that keep their own colours in full-colour mode.
bool keepsColours(unsigned char command, int ledType)
{
    if (command == Led) {
        static const int kKeyEffects[] = {5, 6, 7, 8, 9, 11, 12};
        return std::find(std::begin(kKeyEffects), std::end(kKeyEffects), ledType) != std::end(kKeyEffects);
    }
    return ledType == 3;
}

HidOutputReport lightEffect(unsigned char command, unsigned char lengthByte, const colorInfoData& c)
{
    HidOutputReport r = makeReport(command, lengthByte);
    const unsigned char type = toByte(c.ledType);
    unsigned char modeType = toByte(c.ledModeType);
    // Static has no full-colour form: its mode byte is forced to 0, which also stops the colour
    // override below.
    if (type == kStaticEffect)
        modeType = 0;
    r[6] = type;
    r[7] = toByte(c.ledBrightness);
    r[8] = toByte(c.ledSpeed);
    const unsigned char colours[kColourBytes] = {toByte(c.ledModeR), toByte(c.ledModeG), toByte(c.ledModeB),
                                                 toByte(c.ledBgR),   toByte(c.ledBgG),   toByte(c.ledBgB)};
    std::copy_n(colours, kColourBytes, r.begin() + 9);
    // In full-colour mode, an effect that does not keep its colours sends the fixed block instead.
    // For example, Led with ledType 2 gets FF 00 00 00 00 00 in bytes 9 to 14, while ledType 6
    // keeps its own colours. On SideLed only type 3 keeps them.
    if (modeType == kFullColourMode && !keepsColours(command, c.ledType)) {
        static const unsigned char kFullColour[kColourBytes] = {0xFF, 0, 0, 0, 0, 0};
        std::copy_n(kFullColour, kColourBytes, r.begin() + 9);
    }
    r[15] = toByte(c.ledDirection);
    r[16] = modeType;
    r[17] = toByte(c.ledOpenOrClose);
    return r;
}

HidOutputReport colourPacket(unsigned char command, unsigned char byte2, unsigned char packetIndex,
                             const QByteArray& colours)
{
    const int count = std::min<int>(colours.size(), kMaxPayload);
    HidOutputReport r = makeReport(command, toByte(count));
    r[2] = byte2;
    r[4] = packetIndex;
    putPayload(r, colours);
    return r;
}
} // namespace

HidOutputReport makeReport(unsigned char command, unsigned char lengthByte)
{
    HidOutputReport r{};
    r[0] = kReportId;
    r[kCommandByte] = command;
    r[kLengthByte] = lengthByte;
    return r;
}

HidOutputReport shakeHands() { return makeReport(ShakeHands); }

HidOutputReport shakeHandsForInfoQuery()
{
    HidOutputReport r = makeReport(ShakeHands);
    r[15] = 0x88;
    return r;
}

HidOutputReport inquireSideLightMode() { return makeReport(InquireSideLightMode); }
HidOutputReport inquireLightMode() { return makeReport(InquireLightMode); }
HidOutputReport deviceInfoRequest() { return makeReport(DeviceInfo); }
HidOutputReport inquireSerialNumber() { return makeReport(InquireSerialNumber); }

HidOutputReport resetKeyboard()
{
    // The keyboard expects a length byte of 0 here although byte 6 carries 1.
    HidOutputReport r = makeReport(Reset, 0);
    r[6] = 1;
    return r;
}

HidOutputReport lightSynchronous(bool on)
{
    HidOutputReport r = makeReport(LightSynchronous, 1);
    r[6] = on ? 1 : 0;
    return r;
}

HidOutputReport writeSixKey(unsigned char modifiers, unsigned char reserved, const unsigned char* keys)
{
    HidOutputReport r = makeReport(SixKey, 9);
    r[6] = modifiers;
    r[7] = reserved;
    if (keys)
        std::copy_n(keys, 6, r.begin() + 8);
    return r;
}

HidOutputReport writeFullKey(const unsigned char* input, int length)
{
    HidOutputReport r = makeReport(FullKey, 21);
    // Input is read as a whole report, byte i into byte i, not as a bare payload. Positions past
    // length read as 0.
    for (int i = kPayloadOffset; i <= kFullKeyLast; ++i)
        r[i] = byteAt(input, length, i);
    return r;
}

HidOutputReport writeMultimedia(unsigned char media, unsigned char browser, unsigned char tool)
{
    HidOutputReport r = makeReport(Multimedia, 3);
    r[6] = media;
    r[7] = browser;
    r[8] = tool;
    return r;
}

HidOutputReport writeMouseKey(unsigned char buttons, unsigned char wheel)
{
    HidOutputReport r = makeReport(MouseKey, 6);
    r[6] = buttons;
    r[11] = wheel;
    return r;
}

namespace {
// Only commands in this table can have a release report, and a release length of 0 means none is
// built for that command.
constexpr StateCommand kStateCommands[] = {
    // command            passed back  superseded  end state  release length
    {ShakeHands,          false,       true,       false,     0},
    {SixKey,              true,        true,       true,      9},
    {FullKey,             true,        true,       true,      21},
    {Multimedia,          true,        true,       true,      3},
    {MouseKey,            false,       true,       true,      6},
    {LightSynchronous,    false,       true,       true,      0},
};
} // namespace

const StateCommand* stateCommand(unsigned char command)
{
    // Returns a pointer into the static table, valid for the whole run, or null for any other
    // command.
    for (const StateCommand& row : kStateCommands)
        if (row.command == command)
            return &row;
    return nullptr;
}

std::optional<HidOutputReport> releasedState(unsigned char command)
{
    const StateCommand* row = stateCommand(command);
    // ShakeHands, LightSynchronous and unknown commands give nothing. SixKey, for example, gives
    // length 9 with an all-zero payload.
    if (row == nullptr || row->releaseLength == 0)
        return std::nullopt;
    return makeReport(command, row->releaseLength);
}

bool holdsNothing(const unsigned char* report)
{
    // Reads without a length, so report must point at a full kHidReportSize buffer. Commands
    // without a release count as holding nothing.
    const StateCommand* row = stateCommand(report[kCommandByte]);
    if (row == nullptr || row->releaseLength == 0)
        return true;
    return std::all_of(report + kPayloadOffset, report + kHidReportSize, [](unsigned char b) { return b == 0; });
}

HidOutputReport writeSerialNumber(const QByteArray& serialNumber)
{
    HidOutputReport r = makeReport(WriteSerialNumber, kSerialNumberLength);
    putPayload(r, serialNumber.left(kSerialNumberLength));
    return r;
}

HidOutputReport writeLed(const colorInfoData& config) { return lightEffect(Led, 14, config); }
HidOutputReport writeSideLed(const colorInfoData& config) { return lightEffect(SideLed, 13, config); }

HidOutputReport customLedPacket(unsigned char slot, unsigned char packetIndex, const QByteArray& colours)
{
    return colourPacket(CustomLed, slot, packetIndex, colours);
}

std::array<HidOutputReport, kCustomLedPackets> customLedPackets(unsigned char slot, const KeyColourGrid& grid)
{
    std::array<HidOutputReport, kCustomLedPackets> packets{};
    QByteArray colours;
    int packet = 0;
    int key = 0;
    // Keys go in row order, three bytes each. A packet is flushed every kCustomLedKeysPerPacket
    // keys and at key kGridKeys, so only the last one can be shorter. Packet indexes start at 0.
    for (const auto& row : grid) {
        for (const KeyColour& c : row) {
            colours.append(char(c.r)).append(char(c.g)).append(char(c.b));
            ++key;
            if (key % kCustomLedKeysPerPacket == 0 || key == kGridKeys) {
                packets[packet] = customLedPacket(slot, toByte(packet), colours);
                ++packet;
                colours.clear();
            }
        }
    }
    return packets;
}

HidOutputReport lightFrame(unsigned char target, unsigned char packetIndex, const QByteArray& colours)
{
    return colourPacket(LightFrame, target, packetIndex, colours);
}

unsigned char byteAt(const unsigned char* data, int length, int index)
{
    // Null data, a negative index, or an index at or past length or the report size all read as 0.
    if (!data || index < 0 || index >= length || index >= kHidReportSize)
        return 0;
    return data[index];
}

unsigned char commandOf(const unsigned char* data, int length)
{
    return byteAt(data, length, kCommandByte);
}

std::optional<bool> parseGameMode(const unsigned char* data, int length)
{
    // A zero length byte means no answer. Otherwise a first payload byte of 1 means on and any
    // other value means off.
    if (byteAt(data, length, kLengthByte) == 0)
        return std::nullopt;
    return byteAt(data, length, kPayloadOffset) == 1;
}

LightCapabilities parseLightCapabilities(const unsigned char* data, int length)
{
    auto isMarker = [](unsigned char b) { return b == kCapabilityMarkerA || b == kCapabilityMarkerB; };
    LightCapabilities caps;
    int i = kPayloadOffset;
    // Bytes before the first marker, zeros included, are effect numbers. For example, payload 00
    // 01 02 A5 5A 04 05 gives effects 0, 1 and 2, speed 4 and brightness 5.
    while (i <= kLastReportByte && !isMarker(byteAt(data, length, i)))
        caps.effects.append(byteAt(data, length, i++));
    if (i > kLastReportByte)
        return caps; // no marker: every byte is an effect, no maxima
    // A run of markers may repeat or mix both values. If the run reaches the end, both maxima read
    // as 0.
    while (i <= kLastReportByte && isMarker(byteAt(data, length, i)))
        ++i;
    caps.maxSpeed = byteAt(data, length, i);
    caps.maxBrightness = byteAt(data, length, i + 1);
    return caps;
}

QByteArray payloadText(const unsigned char* data, int length)
{
    QByteArray text;
    if (!data)
        return text;
    for (int i = kPayloadOffset; i < std::min(length, kHidReportSize) && data[i] != 0; ++i)
        text.append(char(data[i]));
    return text;
}

QString parseSerialNumber(const unsigned char* data, int length)
{
    // Capping length keeps the text at most kSerialNumberLength bytes, even when no zero byte ends
    // it.
    return QString::fromLatin1(payloadText(data, std::min(length, kPayloadOffset + kSerialNumberLength)));
}

DeviceIdentity parseDeviceIdentity(const QString& text)
{
    DeviceIdentity id;
    // Splits from the right: the firmware version follows the last comma, the model sits between
    // the last two commas, and the leading fields come before that with their commas removed. For
    // example, "AB,CD,K1,V2" gives V2, K1 and ABCD.
    const int last = text.lastIndexOf(QLatin1Char(','));
    if (last < 0) {
        id.firmwareVersion = text;
        return id;
    }
    id.firmwareVersion = text.mid(last + 1);
    const QString head = text.left(last);
    const int beforeModel = head.lastIndexOf(QLatin1Char(','));
    id.modelName = head.mid(beforeModel + 1);
    id.leadingFields = beforeModel < 0 ? QString() : head.left(beforeModel);
    id.leadingFields.remove(QLatin1Char(','));
    return id;
}

QString parseBuildDate(const QString& text)
{
    static const QStringList kMonths = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    // Expects a three-letter month name at the start, the day in characters 5 and 6 with spaces
    // dropped, the year as the last four characters before the comma, and the time after it.
    const int comma = text.lastIndexOf(QLatin1Char(','));
    const QString time = comma < 0 ? QString() : text.mid(comma + 1);
    const QString date = comma < 0 ? text : text.left(comma);
    const QString year = date.right(4);
    QString day = date.mid(4, 2);
    day.remove(QLatin1Char(' '));
    const int monthIndex = kMonths.indexOf(text.left(3));
    // An unknown month name gives month 1, and the month is not zero-padded. Without a comma the
    // time is empty, which leaves a trailing space.
    const int month = monthIndex < 0 ? 1 : monthIndex + 1;
    return QStringLiteral("%1/%2/%3 %4").arg(year).arg(month).arg(day, time);
}

} // namespace HidReportProtocol
