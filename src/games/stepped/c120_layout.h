#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the pieces of screen 6 lie on the 1366 x 768 design area: the header across the top,
// the wheels and the history in the left column, the board in the middle, the clock, the
// read-outs, the controls and the coins in the right column.
namespace games::stepped::c120::layout {

inline constexpr QRectF kHeader{12, 8, 1342, 66};

// Left column: the wheels, their markers and the history tiles.
inline constexpr QPointF kWheelCentre{232, 330};
inline constexpr qreal kWheelRadius = 200;
inline constexpr QSizeF kMarker{70, 60};
inline constexpr qreal kMarkerTop = 536;
inline constexpr qreal kHistoryLeft = 12;
inline constexpr qreal kHistoryTop = 628;
inline constexpr QSizeF kHistoryTile{42, 126};
inline constexpr qreal kHistoryPitch = 44;

// The board: the rank and card groups over the grid, the family and code groups at its left, the
// half bars over each family's rows, the suit and colour groups, the single cards under it.
inline constexpr QRectF kBoard{458, 80, 552, 684};
inline constexpr qreal kGridLeft = 542;
inline constexpr qreal kPitchX = 38;
inline constexpr QSizeF kCell{36, 28};
inline constexpr qreal kPitchY = 30;
inline constexpr qreal kRankTop = 88;
inline constexpr qreal kRankHeight = 22;
inline constexpr qreal kCardTop = 114;
inline constexpr qreal kCardHeight = 50;
inline constexpr qreal kHalfHeight = 16;
inline constexpr qreal kHalfATop = 168;
inline constexpr qreal kRowsATop = 188;
inline constexpr qreal kHalfBTop = 340;
inline constexpr qreal kRowsBTop = 360;
inline constexpr qreal kFamilyLeft = 468;
inline constexpr qreal kFamilyWidth = 26;
inline constexpr qreal kCodeLeft = 498;
inline constexpr qreal kCodeWidth = 40;
inline constexpr qreal kSuitTop = 516;
inline constexpr qreal kSuitHeight = 28;
inline constexpr qreal kSingleTop = 554;
inline constexpr qreal kSingleHeight = 66;
inline constexpr qreal kInfoTop = 640;

// Right column.
inline constexpr qreal kColumnLeft = 1016;
inline constexpr qreal kColumnWidth = 338;
inline constexpr qreal kHalfWidth = 164;
inline constexpr QRectF kDial{1016, 84, 150, 150};
inline constexpr QRectF kDrawNumber{1176, 84, 178, 70};
inline constexpr QRectF kDrawTime{1176, 164, 178, 70};
inline constexpr QRectF kTotal{1016, 246, 164, 62};
inline constexpr QRectF kWin{1190, 246, 164, 62};
inline constexpr QRectF kBuy{1016, 320, 338, 54};
inline constexpr QRectF kDoubleUp{1016, 384, 164, 44};
inline constexpr QRectF kRepeat{1190, 384, 164, 44};
inline constexpr QRectF kClear{1016, 436, 164, 44};
inline constexpr QRectF kLuckyPick{1190, 436, 164, 44};
inline constexpr QRectF kTake{1016, 492, 164, 54};
inline constexpr QRectF kInfoButton{1190, 492, 164, 54};
inline constexpr qreal kCoinTop = 600;
inline constexpr QSizeF kCoin{64, 70};
inline constexpr qreal kCoinPitchX = 84;
inline constexpr qreal kCoinPitchY = 78;

// Over the grid.
inline constexpr QRectF kWinPopup{570, 214, 400, 260};

} // namespace games::stepped::c120::layout
