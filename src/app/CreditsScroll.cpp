#include "app/CreditsScroll.h"

CreditsScroll::CreditsScroll(int lineCount, int lineStep, int canvasHeight)
    : m_lineCount(lineCount), m_lineStep(lineStep), m_canvasHeight(canvasHeight)
{
}

int CreditsScroll::step()
{
    const int drawnAt = m_startPosition;
    const int blockEnd = drawnAt + m_lineCount * m_lineStep;
    --m_startPosition;
    // The block has left the top edge: let it enter again from the bottom.
    if (m_lineCount * blockEnd + m_startPosition < -99)
        m_startPosition = m_canvasHeight;
    return drawnAt;
}
