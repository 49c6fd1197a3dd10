#pragma once
#include <QString>
#include <stdexcept>

class QSqlError;

namespace qrv::db {

enum class Backend;

// Any failure of the database layer. message() is what the user reads, always in pt-BR; detail() keeps
// the driver's own text (English, for support) when the failure came from the driver.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        Busy,     // a row or the database is held by another session: trying again may work
        Damaged,  // the database file or an index is damaged
    };
    explicit DbError(const QString& message, const QString& detail = {}, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail), m_kind(kind) {}
    const QString& message() const { return m_message; }
    const QString& detail() const { return m_detail; }
    Kind kind() const { return m_kind; }

    // The error a driver reported, told in pt-BR: a busy row or database and a damaged file have their
    // own messages; anything else reads `context` with the driver's text below it as "Detalhe: ...".
    static DbError fromDriver(const QSqlError& error, Backend backend,
                              const QString& context = QStringLiteral("Erro no banco de dados."));

private:
    QString m_message;
    QString m_detail;
    Kind m_kind;
};

inline const QString kMensagemBancoOcupado = QStringLiteral(
    "O registro ou o banco de dados está sendo usado por outra pessoa neste momento. Tente novamente em instantes.");
inline const QString kMensagemBancoDanificado = QStringLiteral(
    "O arquivo do banco de dados está danificado. Restaure a cópia de segurança mais recente ou procure o suporte.");

}  // namespace qrv::db
