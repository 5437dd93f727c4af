// The FTP exchanges of the Orvanta link: the upload of a send, and the listing, downloads,
// imports and deletions of a receive.
#include "requests/Orvanta.h"

#include "app/ProgressForm.h"
#include "app/WorkstationSettings.h"
#include "platform/AppPaths.h"
#include "requests/DialUpManager.h"
#include "requests/FtpListing.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <vector>

namespace {

constexpr int SessionTimeoutSeconds = 500;
// A longer listing is taken for a failed one.
constexpr qint64 MaxListingSize = 1024 * 1024;

// The reply is appended after arg() has run, so a "%1" in the server's text stays as it is. Error
// 550 gives "Fehler [550] bei Dateiübertragung:" followed by the reply.
QString errorLine(int error, const QString &reply)
{
    return QStringLiteral("Fehler [%1] bei Dateiübertragung:").arg(error) + reply;
}

} // namespace

// A request file fetched into the transfer folder, with the line the server listed it under.
struct Orvanta::Fetched {
    // Kept as the server's own bytes, because the deletion must name the file exactly as it was
    // listed; the local name may differ.
    QByteArray line;
    QString name;
};

void Orvanta::connectForSend()
{
    openExchange(&Orvanta::onSendRequestDone);
    log(QStringLiteral("Verbinde mit ") + m_ftp->HostName);
    setBar(30);
    m_ftp->ConnectAsync();
}

void Orvanta::connectForReceive()
{
    openExchange(&Orvanta::onReceiveRequestDone);
    // Cleared before connecting: a failed connect passes m_listedCount on to endExchange(), and a
    // count left from an earlier receive would open the requests dialog.
    m_receivedCount = 0;
    m_listedCount = 0;
    log(QStringLiteral("Verbinde mit ") + m_ftp->HostName);
    setBar(30);
    m_ftp->ConnectAsync();
}

// Prepares the one client that sends and receives share. It must run before ConnectAsync(), since
// it installs the handler that carries the exchange forward and copies the current settings into
// the client.
void Orvanta::openExchange(void (Orvanta::*notice)(FtpRequest, int))
{
    FtpClient &ftp = *m_ftp;
    ftp.HostName = m_settings.orvantaHost;
    ftp.Port = m_settings.orvantaPort;
    ftp.UserName = m_settings.orvantaUserId;
    ftp.PassWord = m_settings.orvantaUserPass;
    ftp.Passive = true;
    ftp.OnRequestDone = [this, notice](FtpRequest kind, int error) { (this->*notice)(kind, error); };
    ftp.Timeout = SessionTimeoutSeconds;
}

// The count reaches transferFinished() from here only without dial-up; with dial-up the transfer
// is still running when this returns.
void Orvanta::endExchange(int count)
{
    if (dialsUp()) {
        // The manager's next check reports the hang-up, and its handler ends the transfer.
        m_dialUp->DisConnect(m_entryIndex);
        m_dialUp->Start();
        return;
    }
    transferFinished(count);
}

// Each notice starts the next step: connect, Put(), Quit(), then endExchange(). A failed upload
// still goes through Quit(), so the end is reached by the quit notice; only a failed connect ends
// the exchange directly.
void Orvanta::onSendRequestDone(FtpRequest kind, int error)
{
    QDir().mkpath(vacancyFolder());
    switch (kind) {
    case FtpRequest::ftpConnectAsync:
        if (error) {
            log(QStringLiteral("Verbindung nicht erfolgreich!"));
            endExchange(0);
            return;
        }
        setBar(60);
        m_ftp->LocalFileName = vacancyFolder() + u'/' + m_settings.orvantaVakanzenName;
        m_ftp->HostFileName = remoteVacancyFile();
        // Replaces the limit that an earlier receive left in the shared client.
        m_ftp->MaxDownloadSize = 0;
        m_ftp->Put();
        return;
    case FtpRequest::ftpPutAsync:
        if (error) {
            log(QStringLiteral("Fehler bei Dateiübertragung!"));
        } else {
            log(QStringLiteral("Datei wurde übertragen..."));
            setBar(90);
        }
        m_ftp->Quit();
        return;
    case FtpRequest::ftpQuitAsync:
        endExchange(0);
        return;
    default:
        return;
    }
}

// Connecting leads to the listing, and a good listing hands over to receiveListedFiles(), which
// downloads, imports, deletes and quits by itself. The quit notice then logs the totals and ends
// the exchange.
void Orvanta::onReceiveRequestDone(FtpRequest kind, int error)
{
    switch (kind) {
    case FtpRequest::ftpConnectAsync:
        setBar(40);
        if (error) {
            log(QStringLiteral("Verbindung nicht erfolgreich!"));
            endExchange(m_listedCount);
            return;
        }
        m_ftp->HostFileName = listingPattern();
        m_ftp->LocalFileName = listingFile();
        m_ftp->MaxDownloadSize = MaxListingSize;
        m_ftp->Ls();
        return;
    case FtpRequest::ftpLsAsync:
        if (!error) {
            receiveListedFiles();
            return;
        }
        // 450: no file matches, which is no failure.
        if (error != 450) {
            log(errorLine(error, m_ftp->ErrorMessage()));
            setBar(70);
        }
        // After a failed listing m_listedCount is still 0, so the quit notice reports no new
        // requests.
        QFile::remove(listingFile());
        m_ftp->Quit();
        return;
    case FtpRequest::ftpGetAsync:
        // This notice comes while fetch() is inside Get(); the member carries the result back to
        // it.
        m_lastGetError = error;
        if (!error)
            ++m_receivedCount;
        return;
    case FtpRequest::ftpQuitAsync:
        // The total counts every listed line, the first number only finished downloads, stored or
        // not. With 5 lines, one name refused, one duplicate and 3 downloads, the log says 3 of 5.
        log(m_listedCount == 0 ? QStringLiteral("Verbindung wurde getrennt, keine neuen Anfragen")
                               : QStringLiteral("Verbindung wurde getrennt, %1 von %2 Dateien wurden übertragen")
                                     .arg(m_receivedCount)
                                     .arg(m_listedCount));
        setBar(90);
        endExchange(m_listedCount);
        return;
    default:
        return;
    }
}

// Works in two passes: all downloads first, then each import with its deletion. A file whose
// download failed never enters the second pass and so is never deleted on the server.
void Orvanta::receiveListedFiles()
{
    QByteArray listing;
    QFile listingSource(listingFile());
    if (listingSource.open(QIODevice::ReadOnly))
        listing = listingSource.readAll();
    // Closed by hand because the object lives until the function returns, while the file is
    // removed further down; Windows does not delete an open file.
    listingSource.close();
    const QList<QByteArray> lines = listingLines(listing);
    m_receivedCount = 0;
    m_listedCount = static_cast<int>(lines.size());
    setBar(50);

    std::vector<Fetched> fetched;
    QSet<QString> namesTaken;
    for (const QByteArray &line : lines) {
        const std::optional<QString> name = localNameOf(line);
        if (!name) {
            log(QStringLiteral("Ungültiger Dateiname vom Server: ") + shownName(line));
            continue;
        }
        // A second file under the same local name would overwrite the first: it waits on the
        // server for the next receive.
        const QString key = name->toCaseFolded();
        if (namesTaken.contains(key))
            continue;
        // The name counts as taken even if the download then fails. The key is case-folded, so
        // "A1.txt" and "a1.TXT" clash as they would on a file system that ignores case.
        namesTaken.insert(key);
        if (fetch(line, *name))
            fetched.push_back({line, *name});
    }
    setBar(60);

    for (const Fetched &file : fetched)
        importFetched(file);
    setBar(70);
    QFile::remove(listingFile());
    // Quits last, since the deletions in importFetched() need the open session.
    m_ftp->Quit();
}

// Get() returns nothing that is used here: the outcome is read from m_lastGetError, so the notice
// must have arrived by the time Get() returns.
bool Orvanta::fetch(const QByteArray &line, const QString &localName)
{
    const QString localFile = AppPaths::tmpFolder() + u'/' + localName;
    m_ftp->LocalFileName = localFile;
    m_ftp->HostFileName = line;
    m_ftp->MaxDownloadSize = RequestFileImporter::MaxFileSize;
    log(QStringLiteral("Empfange Anfragedatei ") + localName);
    // Preset to a failure, so a Get() that returns without any notice is not mistaken for a
    // finished download.
    m_lastGetError = FtpClient::NoConnection; // until the download reports
    m_ftp->Get();
    if (m_lastGetError == 0)
        return true;
    log(errorLine(m_lastGetError, m_ftp->ErrorMessage()));
    // Removes whatever part of the file had arrived.
    QFile::remove(localFile);
    return false;
}

void Orvanta::importFetched(const Fetched &file)
{
    const QString localFile = AppPaths::tmpFolder() + u'/' + file.name;
    const RequestImport result = importRequestFile(localFile);
    // The local copy goes whether or not the import stored it; a refused file can be fetched again
    // from the server.
    QFile::remove(localFile);
    if (!result.stored) {
        // Kept on the server: it is neither lost nor taken for a stored request.
        log(QStringLiteral("Anfragedatei %1 wurde nicht übernommen: %2").arg(file.name, result.reason));
        return;
    }
    m_ftp->HostFileName = file.line;
    m_ftp->Dele();
}

// Without a path the name stands alone, with no leading slash; "in" and "v.txt" give "in/v.txt".
QByteArray Orvanta::remoteVacancyFile() const
{
    const QString path = m_settings.orvantaVakanzenPath;
    const QString name = m_settings.orvantaVakanzenName;
    return (path.isEmpty() ? name : path + u'/' + name).toUtf8();
}

// The trailing star lets the server match by prefix: "out" and "req" give "out/req*".
QByteArray Orvanta::listingPattern() const
{
    return (m_settings.orvantaAnfragenPath + u'/' + m_settings.orvantaAnfragenName + u'*').toUtf8();
}

// One fixed name, so the listing request, its reader and both removals agree on the file.
QString Orvanta::listingFile()
{
    return AppPaths::tmpFolder() + QStringLiteral("/index.lst");
}
