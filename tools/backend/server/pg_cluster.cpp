/*
 * Makes, starts and stops one PostgreSQL cluster in a folder by running initdb and pg_ctl as child
 * processes. start() has to come first: it makes the folder path absolute, creates the data
 * directory when there is none, deals with a server left running there, starts a new one and
 * connects once to create the database. Each initdb or pg_ctl call goes through runForStatus(),
 * which picks the user to run as, and run() turns a bad status into an exception. stop() acts only
 * after a start that worked, and the destructor calls it as well.
 */
#include "tools/backend/server/pg_cluster.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <stdexcept>

#include "tools/backend/server/pg_connection.h"

namespace corvane::standin {

namespace {

// A unix socket path must fit sockaddr_un (108 bytes with the terminator).
constexpr qsizetype kMaxSocketPath = 100;
constexpr int kToolTimeoutMs = 120000;

// The program a process runs, empty when it is gone or not ours to see.
QString executableOf(qint64 pid) {
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

QString findBinaries() {
    for (const QString& candidate : {QStringLiteral("/usr/lib/postgresql/15/bin")}) {
        if (QFileInfo::exists(candidate + "/initdb")) {
            return candidate;
        }
    }
    throw std::runtime_error("PostgreSQL 15 is not installed (looked in /usr/lib/postgresql/15/bin)");
}

}  // namespace

// The binaries are looked up here, so a machine without them fails at construction, before a
// folder is touched.
PgCluster::PgCluster(ClusterOptions options) : _options(std::move(options)), _binaries(findBinaries()) {}

// run() throws when pg_ctl fails, and an exception that left a destructor would end the process.
PgCluster::~PgCluster() {
    try {
        stop();
    } catch (const std::exception&) {
        // Nothing more can be done while unwinding; the next start recovers the cluster.
    }
}

int PgCluster::runForStatus(const QString& program, const QStringList& arguments, QString* output) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Otherwise the tools would inherit this process's directory, which the postgres user may not
    // be allowed to enter.
    process.setWorkingDirectory(_options.folder);
    // PostgreSQL refuses to run as root; the Debian package's own user serves instead.
    if (geteuid() == 0) {
        process.start("runuser", QStringList{"-u", "postgres", "--", _binaries + "/" + program} + arguments);
    } else {
        process.start(_binaries + "/" + program, arguments);
    }
    // A tool that cannot start, crashes or takes longer than 120 s gives -1; after a timeout the
    // QProcess destructor kills it.
    const bool ended = process.waitForFinished(kToolTimeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (output) {
        *output = QString::fromLocal8Bit(process.readAll());
    }
    return ended ? process.exitCode() : -1;
}

// owner.pid holds the process that last took the folder. It matters only while a database server
// runs here; with none running it is simply overwritten.
void PgCluster::takeOverLeftServer(const QString& data) const {
    const QString ownerPath = _options.folder + "/owner.pid";
    QFile ownerFile(ownerPath);
    qint64 owner = 0;
    if (ownerFile.open(QIODevice::ReadOnly)) {
        // A missing, empty or garbled file leaves 0, which counts as no living owner.
        owner = ownerFile.readAll().trimmed().toLongLong();
        ownerFile.close();
    }
    // pg_ctl status answers 0 while a server runs on the folder.
    if (QFileInfo::exists(data + "/postmaster.pid") && runForStatus("pg_ctl", {"-D", data, "status"}) == 0) {
        // Signal 0 sends nothing and only tests that the process exists. Process numbers are
        // reused, so the program must match too, or an unrelated process could block the folder.
        const bool ownerLives = owner > 0 && owner != getpid() && kill(static_cast<pid_t>(owner), 0) == 0 &&
                                executableOf(owner) == executableOf(getpid());
        if (ownerLives) {
            throw std::runtime_error("the cluster in " + _options.folder.toStdString() +
                                     " is in use by the stand-in running as process " + std::to_string(owner));
        }
        std::printf("Stopping the database server left running in %s by process %lld, which is gone\n",
                    qPrintable(_options.folder), static_cast<long long>(owner));
        std::fflush(stdout);
        if (runForStatus("pg_ctl", {"-D", data, "-m", "fast", "-w", "-t", "60", "stop"}) != 0) {
            // A server that will not stop in time is ended without its shutdown checkpoint; the
            // start below recovers it from its log as after any crash.
            run("pg_ctl", {"-D", data, "-m", "immediate", "-w", "stop"});
        }
    }
    if (!ownerFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot write " + ownerPath.toStdString());
    }
    ownerFile.write(QByteArray::number(static_cast<qint64>(getpid())));
}

void PgCluster::run(const QString& program, const QStringList& arguments) const {
    QString output;
    if (runForStatus(program, arguments, &output) != 0) {
        throw std::runtime_error((program + " failed: " + output).toStdString());
    }
}

void PgCluster::start() {
    QDir folder(_options.folder);
    if (!folder.mkpath(".")) {
        throw std::runtime_error("cannot make " + _options.folder.toStdString());
    }
    // libpq takes a host that starts with a slash as a socket directory, so conninfo() needs the
    // absolute path.
    _options.folder = folder.absolutePath();
    // The socket name adds 14 characters with its slash, so a folder path of 86 characters still
    // passes and one of 87 does not.
    if ((_options.folder + "/.s.PGSQL.5432").size() > kMaxSocketPath) {
        throw std::runtime_error("the cluster folder's path is too long for a unix socket: " +
                                 _options.folder.toStdString());
    }
    if (geteuid() == 0) {
        QProcess::execute("chown", {"postgres:postgres", _options.folder});
        QProcess::execute("chmod", {"0700", _options.folder});
        if (QProcess::execute("runuser", {"-u", "postgres", "--", "test", "-w", _options.folder}) != 0) {
            throw std::runtime_error("the postgres user cannot reach " + _options.folder.toStdString() +
                                     "; every folder above it must be searchable by others");
        }
    }
    const QString data = _options.folder + "/data";
    // initdb writes PG_VERSION, so its presence marks a cluster already made; initdb refuses a
    // data directory with content.
    if (!QFileInfo::exists(data + "/PG_VERSION")) {
        run("initdb", {"-D", data, "-U", "postgres", "--auth-local=trust", "--auth-host=reject", "-E", "UTF8",
                       "--locale=C.UTF-8", "--no-instructions"});
    }
    // This has to come before the start, as two servers cannot share one data directory.
    takeOverLeftServer(data);
    QString settings = "-k " + _options.folder + " -c listen_addresses='' -c unix_socket_permissions=0700";
    // With these off, a crash of the machine can leave the cluster corrupt.
    if (!_options.durable) {
        settings += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    }
    run("pg_ctl",
        {"-D", data, "-l", _options.folder + "/server.log", "-o", settings, "-w", "-t", "60", "start"});
    // Set before the database is created, so that the destructor still stops the server when the
    // connection below throws.
    _running = true;

    // The connection goes to the built-in postgres database because kDatabase may not exist yet.
    // PostgreSQL has no "if not exists" for create database, hence the query first.
    PgConnection postgres("host=" + _options.folder.toStdString() + " user=postgres dbname=postgres");
    if (!postgres.exec("select 1 from pg_database where datname = $1", {std::string(kDatabase)}).scalar()) {
        postgres.exec(std::string("create database ") + kDatabase);
    }
}

void PgCluster::stop() {
    if (!_running) {
        return;
    }
    // Cleared before the tool runs, so a failed stop is not tried again by the destructor.
    _running = false;
    run("pg_ctl", {"-D", _options.folder + "/data", "-m", "fast", "-w", "stop"});
}

std::string PgCluster::conninfo(const std::string& user) const {
    return "host=" + _options.folder.toStdString() + " user=" + user + " dbname=" + kDatabase;
}

}  // namespace corvane::standin
