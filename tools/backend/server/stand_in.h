#pragma once

// The stand-in process's server: one loopback port for HTTP and the realtime socket, requests
// served on worker threads through the gateway, faults applied around them, and the cluster it
// owns. Lives on the thread of the Qt event loop.
#include <QAbstractHttpServer>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <memory>

#include "tools/backend/server/gateway.h"
#include "tools/backend/server/http_types.h"

class QTcpSocket;

namespace corvane::standin {

class PgCluster;
class Realtime;

struct StandInOptions {
    QString folder;          // the cluster, the stored objects and the secrets file
    QString sqlFolder;       // platform/*.sql, then project/*.sql
    QString fixturesFolder;  // the edge functions' fixtures
    quint16 port = 54321;
    bool durable = true;
    bool seedDemo = true;
    QString oauthEmail;  // the user that browser sign-in approves
};

class StandIn : public QAbstractHttpServer {
    Q_OBJECT

public:
    static constexpr quint16 kDefaultPort = 54321;

    explicit StandIn(StandInOptions options, QObject* parent = nullptr);
    ~StandIn() override;

    /// Starts the cluster, applies the SQL, seeds and listens; throws std::runtime_error on failure.
    void start();
    quint16 port() const { return _port; }
    QString url() const;
    Gateway& gateway() { return *_gateway; }
    /// Where the secrets (signing secret, admin token, demo password) are kept, readable by the owner only.
    QString secretsPath() const;
    /// Writes the address, the keys and the admin token for tests, readable by the owner only.
    void writeInfo(const QString& path) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void applySql();
    void seedDemo();
    bool serve(const QHttpServerRequest& request, QTcpSocket* socket);
    /// Writes the reply; a HEAD request's reply keeps its headers and leaves out the body.
    void respond(const QPointer<QTcpSocket>& socket, const HttpReply& reply, double handlingMs, bool withBody);

    StandInOptions _options;
    std::unique_ptr<PgCluster> _cluster;
    std::unique_ptr<Gateway> _gateway;
    std::unique_ptr<Realtime> _realtime;
    QThreadPool _pool;
    quint16 _port = 0;
    std::string _demoPassword;
    std::string _adminToken;
};

}  // namespace corvane::standin
