#pragma once

#include "documents/UnoRuntime.h"
#include "platform/Dispatch.h"

#include <com/sun/star/uno/Any.hxx>

#include <memory>

// One of the program's own late-bound objects (a listener, say) handed to the office: the office
// sees an object of the interfaces the program's object names in "Bridge_implementedInterfaces"
// and calls it by member name, as an automation client's object is called. Void for an object
// that names no interface.
css::uno::Any programObjectForOffice(const std::shared_ptr<UnoRuntime> &runtime, const DispatchObject &object);
