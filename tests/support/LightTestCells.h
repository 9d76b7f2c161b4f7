#pragma once

// Header only: the engine's header needs Qt Multimedia, which only the test
// programs themselves link.

#include "ui/mainwidget/devicePage/keyboardButCustom.h"
#include "ui/mainwidget/devicePage/lightDeal/lightDealMain.h"
#include "ui/mainwidget/devicePage/sideLightButtonCustom.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace kbtest {

// Key and side cells for the light engine without a drawn keyboard: one key
// cell per grid position (row and column set) and a row of side cells, all
// children of one hidden host widget.
class LightTestCells
{
public:
    static constexpr int Rows = 6;
    static constexpr int Columns = 22;

    explicit LightTestCells(int sideCount = 33)
        : host(std::make_unique<QWidget>())
    {
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                auto* cell = new keyboardButCustom(host.get());
                cell->setGridPosition(row, column);
                grid[row][column] = cell;
            }
        }
        for (int k = 0; k < sideCount; ++k) {
            auto* cell = new sideLightButtonCustom(host.get());
            cell->setIndexAndValidStatus(k, 1);
            sides.append(cell);
        }
    }

    keyboardButCustom* key(int row, int column) const { return grid[row][column]; }
    sideLightButtonCustom* side(int index) const { return sides.at(index); }
    QList<sideLightButtonCustom*> sideList() const { return sides; }

    // Deletes one key cell, as a layout without that key (or a drawn keyboard
    // torn down on unplug) leaves it.
    void removeKey(int row, int column)
    {
        delete grid[row][column];
        grid[row][column] = nullptr;
    }

    // Deletes every cell and the host, without telling the engine.
    void destroyAll()
    {
        host.reset();
        for (auto& row : grid)
            for (auto& cell : row)
                cell = nullptr;
        sides.clear();
    }

    // Hands the key grid, the side cells and the side-light flag to the engine.
    void handTo(lightDealMain& engine, bool sideLightHave = true) const
    {
        engine.setKeyButtons(grid);
        engine.setSideLightButtons(sides);
        engine.setSideLightHave(sideLightHave);
    }

    keyboardButCustom* grid[Rows][Columns] = {};

private:
    std::unique_ptr<QWidget> host;
    QList<sideLightButtonCustom*> sides;
};

} // namespace kbtest
