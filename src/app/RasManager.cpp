#include "app/RasManager.h"

namespace {

// No dial-up library on this platform: no entries, no dialogs.
class NoRasPhoneBook final : public RasPhoneBook {
public:
    bool serviceAvailable() const override { return false; }
    QStringList entryNames() const override { return {}; }
    DialogCall createEntry(QWidget *) override { return DialogCall::Unavailable; }
    DialogCall editEntry(QWidget *, const QString &) override { return DialogCall::Unavailable; }
};

} // namespace

RasPhoneBook &RasPhoneBook::standard()
{
    static NoRasPhoneBook phoneBook;
    return phoneBook;
}
