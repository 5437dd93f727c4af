#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <optional>

// An object of an automation server called late-bound, by member name. The office link makes
// every call of the document output through it; an implementation bridges to the office, tests
// use a recording fake.
//
// Arguments and results are QVariants: texts (QString), integers of 16 bits (qint16) or 32 bits
// (int), booleans, object handles (DispatchObject) and arrays (QVariantList). Arguments are
// positional, and the list is handed to the object as the caller built it: the last argument
// comes first.
//
// Status codes keep the automation world's numbers (HRESULT, a failure has the top bit set).
// An implementation reports its failures so:
//   unknown member                      UnknownName    0x80020006 (from resolveName)
//   an argument it cannot convert       TypeMismatch   0x80020005, argumentError its index
//   wrong number of arguments           BadParamCount  0x8002000E
//   an exception raised by the server   Exception      0x80020009, exception.description its message
//
// All calls run on the GUI thread and block until the server answers.
class Dispatch {
public:
    using HResult = std::uint32_t;
    using MemberId = std::int32_t;

    static constexpr HResult Ok = 0;
    static constexpr HResult NotImplemented = 0x80004001;
    static constexpr HResult NullPointer = 0x80004003;
    static constexpr HResult Failed = 0x80004005;
    static constexpr HResult TypeMismatch = 0x80020005;
    static constexpr HResult UnknownName = 0x80020006;
    static constexpr HResult Exception = 0x80020009;
    static constexpr HResult BadParamCount = 0x8002000E;

    static constexpr bool succeeded(HResult status) { return (status & 0x80000000u) == 0; }

    // How a member is called; the numbers are the automation world's dispatch flags.
    enum class Call : std::uint16_t { Method = 1, PropertyGet = 2, PropertyPut = 4 };

    // What the server tells about an exception it raised.
    struct ExcepInfo {
        QString source;
        QString description;

        bool operator==(const ExcepInfo &) const = default;
    };

    struct Outcome {
        HResult status = Ok;
        QVariant result;
        // Set by the server only for a failure that carries it; the caller keeps the earlier
        // values otherwise.
        std::optional<ExcepInfo> exception;
        std::optional<std::uint32_t> argumentError;
    };

    virtual ~Dispatch() = default;

    // The id of the named member, or UnknownName.
    virtual HResult resolveName(const QString &name, MemberId &id) = 0;
    // Calls the member with positional arguments, last argument first.
    virtual Outcome invoke(MemberId id, Call call, const QVariantList &arguments) = 0;
};

// An object handle: shared by whoever holds it; a null handle names no object.
using DispatchObject = std::shared_ptr<Dispatch>;

Q_DECLARE_METATYPE(DispatchObject)
