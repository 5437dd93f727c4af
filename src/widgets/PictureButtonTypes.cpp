/*
 * Works out a button's states when the mouse crosses its edge, and keeps the two drawing
 * priorities opposite to each other.
 */
#include "widgets/PictureButtonTypes.h"

namespace {

TDrawingPriority otherPriority(TDrawingPriority priority)
{
    return priority == TDrawingPriority::First ? TDrawingPriority::Second : TDrawingPriority::First;
}

} // namespace

TButtonStates afterMouseEnter(TButtonStates state)
{
    // Only bsClicked is carried over; bsFocused is dropped, so a caller that wants to keep it must
    // add it again.
    return state.testFlag(bsClicked) ? TButtonStates(bsOver | bsPressed | bsClicked) : TButtonStates(bsOver);
}

TButtonStates afterMouseLeave(TButtonStates state)
{
    return state.testFlag(bsClicked) ? TButtonStates(bsNormal | bsClicked) : TButtonStates(bsNormal);
}

void TImageDrawingPriority::setNormalPriority(TDrawingPriority priority)
{
    m_normalPriority = priority;
    m_hoverPriority = otherPriority(priority);
}

void TImageDrawingPriority::setHoverPriority(TDrawingPriority priority)
{
    m_hoverPriority = priority;
    m_normalPriority = otherPriority(priority);
}
