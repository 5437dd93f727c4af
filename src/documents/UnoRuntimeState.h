/*
 * Holds five counted UNO references as one value. A default-constructed state has them all null,
 * each keeps its object alive while set, and since members are destroyed in reverse order the
 * context is released last.
 */
#pragma once

#include <com/sun/star/beans/XMaterialHolder.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/lang/XSingleServiceFactory.hpp>
#include <com/sun/star/reflection/XIdlReflection.hpp>
#include <com/sun/star/script/XTypeConverter.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

// What the runtime holds; seen only by the files that speak UNO.
struct UnoRuntimeState {
    css::uno::Reference<css::uno::XComponentContext> context;
    css::uno::Reference<css::lang::XMultiComponentFactory> serviceManager;
    css::uno::Reference<css::lang::XSingleServiceFactory> invocation;
    css::uno::Reference<css::script::XTypeConverter> converter;
    css::uno::Reference<css::reflection::XIdlReflection> reflection;
};
