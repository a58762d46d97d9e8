#include "tools/backend/server/pg_cluster.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

#include "tools/backend/server/pg_connection.h"

namespace corvane::standin {

namespace {

// A unix socket path must fit sockaddr_un (108 bytes with the terminator).
constexpr qsizetype kMaxSocketPath = 100;
constexpr int kToolTimeoutMs = 120000;

QString findBinaries() {
    for (const QString& candidate : {QStringLiteral("/usr/lib/postgresql/15/bin")}) {
        if (QFileInfo::exists(candidate + "/initdb")) {
            return candidate;
        }
    }
    throw std::runtime_error("PostgreSQL 15 is not installed (looked in /usr/lib/postgresql/15/bin)");
}

}  // namespace

PgCluster::PgCluster(ClusterOptions options) : _options(std::move(options)), _binaries(findBinaries()) {}

PgCluster::~PgCluster() {
    try {
        stop();
    } catch (const std::exception&) {
        // Nothing more can be done while unwinding; the next start recovers the cluster.
    }
}

void PgCluster::run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(_options.folder);
    // PostgreSQL refuses to run as root; the Debian package's own user serves instead.
    if (geteuid() == 0) {
        process.start("runuser", QStringList{"-u", "postgres", "--", _binaries + "/" + program} + arguments);
    } else {
        process.start(_binaries + "/" + program, arguments);
    }
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error(
            (program + " failed: " + QString::fromLocal8Bit(process.readAll())).toStdString());
    }
}

void PgCluster::start() {
    QDir folder(_options.folder);
    if (!folder.mkpath(".")) {
        throw std::runtime_error("cannot make " + _options.folder.toStdString());
    }
    _options.folder = folder.absolutePath();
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
    if (!QFileInfo::exists(data + "/PG_VERSION")) {
        run("initdb", {"-D", data, "-U", "postgres", "--auth-local=trust", "--auth-host=reject", "-E", "UTF8",
                       "--locale=C.UTF-8", "--no-instructions"});
    }
    QString settings = "-k " + _options.folder + " -c listen_addresses='' -c unix_socket_permissions=0700";
    if (!_options.durable) {
        settings += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    }
    run("pg_ctl",
        {"-D", data, "-l", _options.folder + "/server.log", "-o", settings, "-w", "-t", "60", "start"});
    _running = true;

    PgConnection postgres("host=" + _options.folder.toStdString() + " user=postgres dbname=postgres");
    if (!postgres.exec("select 1 from pg_database where datname = $1", {std::string(kDatabase)}).scalar()) {
        postgres.exec(std::string("create database ") + kDatabase);
    }
}

void PgCluster::stop() {
    if (!_running) {
        return;
    }
    _running = false;
    run("pg_ctl", {"-D", _options.folder + "/data", "-m", "fast", "-w", "stop"});
}

std::string PgCluster::conninfo(const std::string& user) const {
    return "host=" + _options.folder.toStdString() + " user=" + user + " dbname=" + kDatabase;
}

}  // namespace corvane::standin
