#pragma once

// The about window's credits, moving up one pixel per step: where the block of lines is drawn
// and when it enters again from the bottom edge.
class CreditsScroll {
public:
    static constexpr int StartPosition = 57;

    CreditsScroll(int lineCount, int lineStep, int canvasHeight);

    // Every showing of the window starts the credits anew.
    void restart() { m_startPosition = StartPosition; }
    // Advances by one step and returns the top of the first line to draw in it.
    int step();

    int startPosition() const { return m_startPosition; }
    void setStartPosition(int position) { m_startPosition = position; }

private:
    int m_lineCount;
    int m_lineStep;
    int m_canvasHeight;
    int m_startPosition = StartPosition;
};
