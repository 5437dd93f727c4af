#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The kinds of request an FTP client reports as finished, numbered as the link's log and tests
// know them.
enum class FtpRequest {
    ftpConnectAsync = 5,
    ftpLsAsync = 8,
    ftpGetAsync = 10,
    ftpQuitAsync = 15,
    ftpPutAsync = 18,
    ftpDeleAsync = 25,
};

// An FTP client as the Orvanta link drives it: the caller sets the session and the files of the
// next request, then issues it. ConnectAsync returns at once and reports later through the event
// loop; Put, Get, Ls, Dele and Quit keep the event loop running until their request is done and
// report before they return. Every request ends in exactly one OnRequestDone with error 0 for
// success or the reply code of the failure.
//
// Remote names are bytes and reach the server unchanged as one argument; a request whose remote
// name, user or password holds a control character is refused without being sent.
class FtpClient {
public:
    // What a client answers when it gave up itself rather than on a server's reply.
    static constexpr int NoConnection = 421;    // no connection, or it was lost or timed out
    static constexpr int TransferAborted = 426; // the local file could not be written, or grew too large
    static constexpr int RefusedArgument = 501; // a name with a control character was not sent

    virtual ~FtpClient() = default;

    // The session, kept from one request to the next.
    QString HostName;
    QString Port; // empty: the FTP default
    QString UserName;
    QString PassWord;
    bool Passive = true;
    int Timeout = 15; // seconds without progress after which a request gives up

    // The files of the next Put, Get, Ls or Dele; Ls takes a listing pattern as remote name.
    QString LocalFileName;
    QByteArray HostFileName;
    // A download (Get, Ls) that grows past this many bytes fails; 0: no limit.
    qint64 MaxDownloadSize = 0;

    std::function<void(FtpRequest kind, int error)> OnRequestDone;

    // The server's last reply line when a request failed on a reply, else the client's reason
    // after its own code.
    QString ErrorMessage() const { return m_errorMessage; }

    virtual void ConnectAsync() = 0;
    virtual void Put() = 0;
    virtual void Get() = 0;
    // Lists the names matching the pattern in HostFileName into LocalFileName, one a line.
    virtual void Ls() = 0;
    virtual void Dele() = 0;
    virtual void Quit() = 0;

protected:
    void setErrorMessage(const QString &message) { m_errorMessage = message; }

private:
    QString m_errorMessage;
};
