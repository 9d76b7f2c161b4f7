#pragma once

#include <QString>
#include <QVector>

// Authoring data of one layout file, before it is turned into pixels.
// Key places are given in key units (1 u = one ordinary key pitch) so each
// model's geometry reads like a keyboard drawing; the writer converts them.

struct AuthoredKey
{
    bool gap = true;
    int dec = 0;
    int qtDec = 0;
    QString character;   // the caption as stored in the file (unescaped)
    double unitX = 0;    // left edge in key units from the keyboard's left edge
    double unitWidth = 1;
    double unitHeight = 1; // 2 for the tall keypad keys and the ISO Enter
    int drawRow = -1;    // physical row of the top edge (0 = F-key row); -1: the grid row
    int keyFlags = -1;   // on-screen layouts only; -1: not written
};

enum class SideEdges
{
    None,
    LeftAndRight,
    Bottom,
};

struct AuthoredModel
{
    QString name;
    QString introduction;
    bool isoEnter = false;
    int validSideLeds = 0; // 0, 14 or 16
    SideEdges sideEdges = SideEdges::None;
    double unitWidth = 22.5; // width of the key field in key units
    QVector<AuthoredKey> rows[6]; // 22 cells each
    QVector<AuthoredKey> nameOnlyKeys;
};

// One on-screen keyboard layout (no gaps, no Fn, no side LEDs, no name row).
struct AuthoredSoftLayout
{
    QString fileName;
    QVector<AuthoredKey> rows[6];
};

QVector<AuthoredModel> authoredModels();
QVector<AuthoredSoftLayout> authoredSoftLayouts();
