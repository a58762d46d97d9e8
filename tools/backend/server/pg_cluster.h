#pragma once

// A PostgreSQL cluster of the stand-in's own: made in a data folder on first start, run as a
// non-root user (postgres when started by root), reachable only through a unix socket in that
// folder, and stopped with the stand-in.
#include <QString>
#include <string>

namespace corvane::standin {

struct ClusterOptions {
    QString folder;       // holds data/, the socket and the server log
    bool durable = true;  // false in tests: no fsync, for speed
};

class PgCluster {
public:
    explicit PgCluster(ClusterOptions options);
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    /// Makes the cluster when the folder has none, starts it and creates the database; throws
    /// std::runtime_error with the tool's output when a step fails.
    void start();
    void stop();

    /// libpq connection string for a database role over the unix socket.
    std::string conninfo(const std::string& user) const;
    static constexpr const char* kDatabase = "corvane";

private:
    /// The tool's exit code, or -1 when it did not end normally; its output in `output`.
    int runForStatus(const QString& program, const QStringList& arguments, QString* output = nullptr) const;
    void run(const QString& program, const QStringList& arguments) const;
    /// Stops a server a stand-in that is gone left running on this folder, so that the start can
    /// take the folder over; refuses a folder a live stand-in still serves.
    void takeOverLeftServer(const QString& data) const;

    ClusterOptions _options;
    QString _binaries;
    bool _running = false;
};

}  // namespace corvane::standin
