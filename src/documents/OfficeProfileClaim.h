#pragma once

#include <QString>
#include <memory>

class QLockFile;

// The profile folder of the program's office, held for the program while its office runs: the
// first of "<base>", "<base>2", "<base>3" … that no running office uses and no other running
// program holds. So two copies of the program in one folder never share, nor end, one office, and
// an office an earlier run left open for the user's documents keeps its profile to itself.
class OfficeProfileClaim {
public:
    explicit OfficeProfileClaim(const QString &baseFolder);
    ~OfficeProfileClaim();
    OfficeProfileClaim(OfficeProfileClaim &&) noexcept;
    OfficeProfileClaim &operator=(OfficeProfileClaim &&) noexcept;

    // Empty when no profile folder could be held.
    const QString &folder() const { return m_folder; }

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};
