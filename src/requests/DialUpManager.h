#pragma once

#include <QString>
#include <functional>
#include <memory>

class RasPhoneBook;

// The dial-up connections the Orvanta link may dial before it reaches its FTP server. The entries
// are read once, when the manager is made. Events arrive through the event loop; the index they
// carry is the entry's.
class DialUpManager {
public:
    virtual ~DialUpManager() = default;

    // Where no dial-up service exists the network counts as always there: nothing is dialed.
    virtual bool alwaysOnline() const = 0;

    // The position of the entry of exactly that name, else -1.
    virtual int IndexOf(const QString &name) const = 0;
    // Starts dialing the entry and returns at once; nothing when it is connected already.
    virtual void Connect(int index) = 0;
    // Hangs the entry up when it is connected.
    virtual void DisConnect(int index) = 0;
    virtual bool GetConnected(int index) const = 0;
    // Reports every connected entry at once, then checks the entries every second and reports
    // each change, until Stop.
    virtual void Start() = 0;
    virtual void Stop() = 0;

    std::function<void(int index)> OnConnectWithIndex;
    std::function<void(int index)> OnDisconnectWithIndex;

    // The workstation's manager: the phone book's entries, always online as no dial-up service
    // exists here.
    static std::unique_ptr<DialUpManager> standard(const RasPhoneBook &phoneBook);
};
