/*
 * Runs each FTP request as one job on a worker thread and reports its outcome after that thread
 * has ended. The calling thread copies the session and file settings into a Job, so the worker
 * does not read fields the caller may change meanwhile. perform() looks after the handle, the
 * arguments and the local file; performOnServer() sets the options, runs the transfer and turns
 * the result into an error code with its text. One libcurl handle serves all requests and keeps
 * the connection between them, so requests must not overlap: the notice of ConnectAsync has to
 * arrive before the next one is issued.
 */
#include "requests/FtpCurlClient.h"

#include "platform/CommandConnect.h"
#include "requests/CurlLibrary.h"
#include "requests/FtpListing.h"

#include <QEventLoop>
#include <QFile>
#include <QThread>

namespace {

enum JobKind { Login, Upload, Download, List, Delete, Close };

// The file a download writes, refusing to grow past its limit.
struct Sink {
    QFile *file = nullptr;
    qint64 limit = 0;
    qint64 written = 0;
    // This flag and the next tell performOnServer() why the callback stopped a transfer, which
    // libcurl itself reports only as a write error.
    bool tooLarge = false;
    bool failed = false;
};

size_t writeToSink(char *data, size_t size, size_t count, void *userData)
{
    auto &sink = *static_cast<Sink *>(userData);
    const auto length = static_cast<qint64>(size * count);
    // Tested before writing, so the file never exceeds the limit: with a limit of 100 and 90 bytes
    // written, a block of 10 passes and one of 11 stops the transfer. Returning fewer bytes than
    // were offered is how a callback makes libcurl give up.
    if (sink.limit > 0 && sink.written + length > sink.limit) {
        sink.tooLarge = true;
        return 0;
    }
    if (sink.file->write(data, length) != length) {
        sink.failed = true;
        return 0;
    }
    sink.written += length;
    return static_cast<size_t>(length);
}

size_t readFromFile(char *buffer, size_t size, size_t count, void *userData)
{
    const qint64 read = static_cast<QFile *>(userData)->read(buffer, static_cast<qint64>(size * count));
    // A count of 0 tells libcurl that the upload is complete, so a read error needs the abort code
    // to be told from the end of the file.
    return read < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(read);
}

// Keeps the server's last reply line.
size_t keepReply(char *data, size_t size, size_t count, void *userData)
{
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    // Blank lines are passed over so that they do not wipe the reply. The full length is returned
    // in either case, since a smaller one would abort the transfer.
    if (!line.isEmpty())
        *static_cast<QByteArray *>(userData) = line;
    return size * count;
}

// Every byte but letters, digits, "-", "_" and "~" is encoded, "/" and "." included, so the URL
// parser sees one path segment and never a dot segment, query or fragment.
QByteArray encodedPath(const QByteArray &remote)
{
    // The "." has to be named because toPercentEncoding() leaves it alone by default: "a/b.txt"
    // becomes "/a%2Fb%2Etxt".
    return '/' + remote.toPercentEncoding(QByteArray(), QByteArrayLiteral("."));
}

FtpCurlClient::Outcome aborted(const QString &reason)
{
    return {FtpClient::TransferAborted, QString::number(FtpClient::TransferAborted) + u' ' + reason};
}

// Frees what a request lent the handle once the request is over.
struct RequestResources {
    const CurlLibrary &library;
    CURL *curl;
    // Members are initialised in the order of their declaration, so library has to stand before
    // url.
    CURLU *url = library.url();
    curl_slist *quote = nullptr;

    ~RequestResources()
    {
        // The handle outlives the request, so it is made to forget both pointers before what they
        // point to is freed. As a destructor this also covers the early returns.
        library.easySetopt(curl, CURLOPT_CURLU, nullptr);
        library.easySetopt(curl, CURLOPT_QUOTE, nullptr);
        library.slistFreeAll(quote);
        library.urlCleanup(url);
    }
};

} // namespace

struct FtpCurlClient::Job {
    JobKind kind = Login;
    QByteArray host;
    QByteArray port;
    QByteArray user;
    QByteArray password;
    bool passive = true;
    // A long, because libcurl's variadic option call reads the timeouts as long.
    long timeout = 0;
    QByteArray remote;
    QString local;
    qint64 limit = 0;
};

FtpCurlClient::FtpCurlClient() : m_library(CurlLibrary::instance()), m_context(std::make_unique<QObject>())
{
    m_curl = m_library ? m_library->easyInit() : nullptr;
}

FtpCurlClient::~FtpCurlClient()
{
    // The worker uses the handle, so it has to end before the handle is freed.
    if (m_pending) {
        m_pending->wait();
        delete m_pending;
    }
    // The notice of the finished thread may still be queued. Destroying its receiver drops it;
    // otherwise it would run on a destroyed client and delete the thread a second time.
    m_context.reset();
    if (m_library)
        m_library->easyCleanup(m_curl);
}

// The kind comes as an int because JobKind is known only in this source file, while the header
// declares the method.
FtpCurlClient::Job FtpCurlClient::job(int kind) const
{
    Job job;
    job.kind = static_cast<JobKind>(kind);
    job.host = HostName.toUtf8();
    job.port = Port.toUtf8();
    job.user = UserName.toUtf8();
    job.password = PassWord.toUtf8();
    job.passive = Passive;
    job.timeout = Timeout;
    job.remote = HostFileName;
    job.local = LocalFileName;
    job.limit = MaxDownloadSize;
    return job;
}

void FtpCurlClient::ConnectAsync()
{
    runAsync(FtpRequest::ftpConnectAsync, job(Login));
}

void FtpCurlClient::Put()
{
    runWaiting(FtpRequest::ftpPutAsync, job(Upload));
}

void FtpCurlClient::Get()
{
    runWaiting(FtpRequest::ftpGetAsync, job(Download));
}

void FtpCurlClient::Ls()
{
    runWaiting(FtpRequest::ftpLsAsync, job(List));
}

void FtpCurlClient::Dele()
{
    runWaiting(FtpRequest::ftpDeleAsync, job(Delete));
}

void FtpCurlClient::Quit()
{
    runWaiting(FtpRequest::ftpQuitAsync, job(Close));
}

void FtpCurlClient::runAsync(FtpRequest kind, const Job &job)
{
    // Shared between the worker and the notice, because this method returns before either of them
    // has run.
    auto outcome = std::make_shared<Outcome>();
    m_pending = QThread::create([this, job, outcome] { *outcome = perform(job); });
    connectCommand(m_pending, &QThread::finished, m_context.get(), [this, kind, outcome] {
        // finished is emitted shortly before the thread has really ended, and deleting a running
        // QThread is fatal.
        m_pending->wait();
        delete m_pending;
        // Cleared before the report, since OnRequestDone may issue the next request and set
        // m_pending anew.
        m_pending = nullptr;
        report(kind, *outcome);
    });
    m_pending->start();
}

void FtpCurlClient::runWaiting(FtpRequest kind, const Job &job)
{
    Outcome outcome;
    // The worker may capture locals by reference because this method does not return until the
    // thread has been waited for.
    const std::unique_ptr<QThread> worker(QThread::create([&] { outcome = perform(job); }));
    QEventLoop loop;
    // The signal comes from another thread and is queued for the loop, so a job that ends before
    // exec() is reached still ends the loop.
    connectCommand(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    report(kind, outcome);
}

void FtpCurlClient::report(FtpRequest kind, const Outcome &outcome)
{
    setErrorMessage(outcome.message);
    if (OnRequestDone)
        OnRequestDone(kind, outcome.error);
}

FtpCurlClient::Outcome FtpCurlClient::perform(const Job &job)
{
    if (!m_library)
        return {NoConnection, QStringLiteral("%1 Die Bibliothek libcurl fehlt").arg(NoConnection)};
    if (job.kind == Close) {
        // Closing the handle's connection sends QUIT; the next session starts on a fresh handle.
        m_library->easyCleanup(m_curl);
        m_curl = m_library->easyInit();
        return {};
    }
    // Stands after the Close case, so a leftover name cannot keep a session from closing, and
    // before any connection or file is opened.
    if (holdsControlCharacter(job.remote) || holdsControlCharacter(job.user) || holdsControlCharacter(job.password))
        return {RefusedArgument, QStringLiteral("%1 Ungültiges Zeichen im Namen").arg(RefusedArgument)};
    if (job.kind == Login) {
        // A session starts on a connection of its own.
        m_library->easyCleanup(m_curl);
        m_curl = m_library->easyInit();
    }
    if (job.kind == Login || job.kind == Delete)
        return performOnServer(job, nullptr);
    // A download empties the local file before the server is asked, so a failed one leaves it
    // empty or partial. The file closes on return, before the outcome is reported.
    QFile file(job.local);
    if (!file.open(job.kind == Upload ? QIODevice::ReadOnly : QIODevice::WriteOnly | QIODevice::Truncate))
        return aborted(QStringLiteral("Lokale Datei nicht zugänglich: ") + job.local);
    return performOnServer(job, &file);
}

FtpCurlClient::Outcome FtpCurlClient::performOnServer(const Job &job, QFile *file)
{
    const CurlLibrary &library = *m_library;
    CURL *curl = m_curl;
    // Drops the options of the previous request but keeps the live connection, which lets a
    // session go on over one log-in.
    library.easyReset(curl);
    RequestResources resources{library, curl};
    const bool onFile = job.kind == Upload || job.kind == Download;
    // The address is set part by part rather than as one text, so a character in the host, port or
    // name cannot shift the borders between them. Log-in, listing and delete need no file in the
    // URL and use "/".
    if (library.urlSet(resources.url, CURLUPART_SCHEME, "ftp", 0) != CURLUE_OK ||
        library.urlSet(resources.url, CURLUPART_HOST, job.host.constData(), 0) != CURLUE_OK ||
        (!job.port.isEmpty() && library.urlSet(resources.url, CURLUPART_PORT, job.port.constData(), 0) != CURLUE_OK) ||
        library.urlSet(resources.url, CURLUPART_PATH, onFile ? encodedPath(job.remote).constData() : "/", 0) !=
            CURLUE_OK)
        return {NoConnection,
                QStringLiteral("%1 Ungültige Serveradresse: %2").arg(NoConnection).arg(shownName(job.host))};

    // The handle gets pointers to these three, so they have to live until the transfer is over.
    QByteArray reply;
    char failure[CURL_ERROR_SIZE] = {};
    Sink sink{file, job.limit};
    library.easySetopt(curl, CURLOPT_CURLU, resources.url);
    library.easySetopt(curl, CURLOPT_PATH_AS_IS, 1L);
    library.easySetopt(curl, CURLOPT_USERNAME, job.user.constData());
    library.easySetopt(curl, CURLOPT_PASSWORD, job.password.constData());
    library.easySetopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    if (!job.passive)
        library.easySetopt(curl, CURLOPT_FTPPORT, "-");
    library.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, job.timeout);
    library.easySetopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, job.timeout);
    // No option limits the total time: a long transfer may go on while it moves at least one byte
    // a second, and is given up after staying slower for the timeout.
    library.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    library.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, job.timeout);
    // Requests run on a worker thread, where libcurl must not use signals for its timeouts.
    library.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    library.easySetopt(curl, CURLOPT_HEADERFUNCTION, keepReply);
    library.easySetopt(curl, CURLOPT_HEADERDATA, &reply);
    library.easySetopt(curl, CURLOPT_ERRORBUFFER, failure);

    const QByteArray listCommand = "NLST " + job.remote;
    switch (job.kind) {
    case Login:
        library.easySetopt(curl, CURLOPT_NOBODY, 1L);
        break;
    case Upload:
        library.easySetopt(curl, CURLOPT_UPLOAD, 1L);
        library.easySetopt(curl, CURLOPT_READFUNCTION, readFromFile);
        library.easySetopt(curl, CURLOPT_READDATA, file);
        library.easySetopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(file->size()));
        break;
    case List:
        // libcurl lists only folders; the pattern goes with the command itself.
        library.easySetopt(curl, CURLOPT_DIRLISTONLY, 1L);
        library.easySetopt(curl, CURLOPT_CUSTOMREQUEST, listCommand.constData());
        // A listing arrives as data like a download, so it shares the sink and its size limit.
        [[fallthrough]];
    case Download:
        library.easySetopt(curl, CURLOPT_WRITEFUNCTION, writeToSink);
        library.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
        break;
    case Delete:
        // The name goes into this command as it is, not through the URL, so it relies on the
        // control character test in perform(). NOBODY below leaves the command as the only work.
        resources.quote = library.slistAppend(nullptr, ("DELE " + job.remote).constData());
        library.easySetopt(curl, CURLOPT_QUOTE, resources.quote);
        library.easySetopt(curl, CURLOPT_NOBODY, 1L);
        break;
    case Close:
        break;
    }

    const CURLcode result = library.easyPerform(curl);
    long code = 0;
    library.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    if (result == CURLE_OK) {
        // libcurl takes "no such files" to a listing for an empty listing.
        if (job.kind == List && code == 450)
            return {450, shownName(reply)};
        return {};
    }
    // The sink's reasons come before the reply code, because the server's last reply says nothing
    // about a stop on this side.
    if (sink.failed)
        return aborted(QStringLiteral("Lokale Datei nicht schreibbar: ") + job.local);
    if (sink.tooLarge)
        return aborted(QStringLiteral("Datei größer als %1 Bytes").arg(job.limit));
    if (code >= 400)
        return {static_cast<int>(code), shownName(reply)};
    const QByteArray reason = failure[0] ? QByteArray(failure) : QByteArray(library.easyStrerror(result));
    // Reached without an error reply from the server. A transfer that breaks after a reply such as
    // 150 gives 426; one that never got a reply has code 0 and gives 421.
    return {code > 0 ? TransferAborted : NoConnection,
            QStringLiteral("%1 %2").arg(code > 0 ? TransferAborted : NoConnection).arg(shownName(reason))};
}
