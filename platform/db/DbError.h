#pragma once
#include <QString>
#include <stdexcept>

namespace qrv::db {

// Any failure of the database layer: the message is the database's own text (or ours, in pt-BR).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }
private:
    QString m_message;
};

}  // namespace qrv::db
