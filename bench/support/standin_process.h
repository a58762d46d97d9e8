#pragma once

// The backend stand-in as a process of its own, for benchmarks whose client must not share an event
// loop with it: a free port, a fresh temporary folder, no fsync and no demo users. Stopped (with its
// cluster) when destroyed.
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace corvane::bench {

class StandInProcess {
public:
    explicit StandInProcess(const QString& program) {
        // The cluster's own user (postgres, when run as root) must be able to reach its folder.
        QFile::setPermissions(_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther);
        const QString infoFile = _folder.path() + "/info.json";
        _server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _server.start(program, {"--folder", dataFolder(), "--port", "0", "--fast", "--no-demo", "--info-file",
                                infoFile});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (QFile(infoFile).size() == 0 && _server.state() != QProcess::NotRunning &&
               std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        if (QFile(infoFile).size() == 0 || _server.state() == QProcess::NotRunning) {
            throw std::runtime_error("the stand-in did not start");
        }
        QFile file(infoFile);
        file.open(QIODevice::ReadOnly);
        _info = nlohmann::json::parse(file.readAll().toStdString());
    }
    ~StandInProcess() {
        _server.terminate();
        _server.waitForFinished(30000);
    }
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    /// The info file: "url", "publishable_key", "admin_token".
    const nlohmann::json& info() const { return _info; }
    /// A POST to the admin API's route with its token; the reply's JSON (discarded when none came).
    nlohmann::json admin(QNetworkAccessManager& network, const std::string& route,
                         const nlohmann::json& body) const {
        QNetworkRequest request(
            QUrl(QString::fromStdString(_info["url"].get<std::string>() + "/admin/" + route)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("x-admin-token",
                             QByteArray::fromStdString(_info["admin_token"].get<std::string>()));
        QNetworkReply* reply = network.post(request, QByteArray::fromStdString(body.dump()));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!reply->isFinished() && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        const nlohmann::json out = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        return out;
    }

    /// The stand-in's data folder; its cluster's socket is in "cluster" below it.
    QString dataFolder() const { return _folder.path() + "/s"; }

private:
    QTemporaryDir _folder;
    QProcess _server;
    nlohmann::json _info;
};

}  // namespace corvane::bench
