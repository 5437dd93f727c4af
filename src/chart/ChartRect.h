#pragma once

// A rectangle as the chart measures it: Right and Bottom lie just outside, so a cell of size s
// at (x, y) is (x, y, x + s, y + s) and the next cell starts on this one's Right.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    bool contains(int x, int y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }

    bool operator==(const TRect &) const = default;
};
