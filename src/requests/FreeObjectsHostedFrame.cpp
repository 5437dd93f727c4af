/*
 * Creates the frame at once and leaves filling it to prepare, which holds the bare frame pointer
 * and so must run while the widget lives.
 */
#include "requests/FreeObjectsHostedFrame.h"

#include "requests/Fr_freieobjekte.h"

HostedFrame freeObjectsHostedFrame(const FreeObjectServices &services, const std::optional<StayDays> &preset)
{
    auto *frame = new TFreieObjekteFrame(services);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.prepare = [frame, preset] {
        frame->fillPersonTypes();
        if (preset)
            frame->setPeriod(preset->arrival, preset->departure);
    };
    return hosted;
}
