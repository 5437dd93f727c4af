/*
 * Supplies a dial-up manager that knows the phone book's entries but reports the network as always
 * online. Name lookups go to a TRasManager, while connecting, hanging up, starting and stopping do
 * nothing, so no connection event is raised here.
 */
#include "requests/DialUpManager.h"

#include "app/RasManager.h"

namespace {

// Lists the phone book's entries but never dials: the network is always there.
class OnlineDialUpManager final : public DialUpManager {
public:
    explicit OnlineDialUpManager(const RasPhoneBook &phoneBook) : m_entries(phoneBook) {}

    bool alwaysOnline() const override { return true; }
    int IndexOf(const QString &name) const override { return m_entries.IndexOf(name); }
    void Connect(int) override {}
    void DisConnect(int) override {}
    bool GetConnected(int) const override { return false; }
    void Start() override {}
    void Stop() override {}

private:
    TRasManager m_entries;
};

} // namespace

std::unique_ptr<DialUpManager> DialUpManager::standard(const RasPhoneBook &phoneBook)
{
    return std::make_unique<OnlineDialUpManager>(phoneBook);
}
