#include "documents/OfficeProfileClaim.h"

#include "documents/OfficeProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

// Far more offices than one program folder ever runs at once.
constexpr int MostProfiles = 100;

} // namespace

OfficeProfileClaim::OfficeProfileClaim(const QString &baseFolder)
{
    QDir().mkpath(QFileInfo(baseFolder).path());
    for (int number = 1; number <= MostProfiles; ++number) {
        const QString folder = number == 1 ? baseFolder : baseFolder + QString::number(number);
        // The lock sits beside the profile: the office may clear its profile folder.
        auto lock = std::make_unique<QLockFile>(folder + QStringLiteral(".lock"));
        // A lock whose program has ended is taken over; the office it left is seen by its process.
        if (!lock->tryLock(0))
            continue;
        if (OfficeProcess::profileInUse(folder))
            continue;
        m_folder = folder;
        m_lock = std::move(lock);
        return;
    }
}

OfficeProfileClaim::~OfficeProfileClaim() = default;
OfficeProfileClaim::OfficeProfileClaim(OfficeProfileClaim &&) noexcept = default;
OfficeProfileClaim &OfficeProfileClaim::operator=(OfficeProfileClaim &&) noexcept = default;
