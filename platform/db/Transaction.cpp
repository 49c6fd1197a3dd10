#include "platform/db/Transaction.h"

#include "platform/db/DbError.h"

namespace qrv::db {

namespace {

// What an error says to the user: the pt-BR message of a DbError, the text of any other exception.
QString textOf(const std::exception_ptr& erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const DbError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

// `message` followed by the failure of the rollback that came after it.
QString withRollbackFailure(const QString& message, const QString& rollbackFailure) {
    return message + QStringLiteral("\nAlém disso, desfazer a transação falhou: ") + rollbackFailure;
}

}  // namespace

Transaction::Transaction(Connection& con) : m_con(con) { begin(); }

Transaction::Transaction(Connection& con, std::defer_lock_t) : m_con(con) {}

Transaction::~Transaction() { rollbackNow(); }

void Transaction::begin() {
    if (m_open) throw DbError(QStringLiteral("A transação já foi iniciada."));
    m_level = m_con.transactionDepth();
    m_con.beginTrans();
    m_open = true;
}

void Transaction::commit() {
    if (!m_open) throw DbError(QStringLiteral("Nenhuma transação aberta."));
    // The connection counts the level closed before it runs the COMMIT: a failed one leaves nothing
    // to roll back here.
    m_open = false;
    m_con.commitTrans();
}

std::exception_ptr Transaction::rollbackNow() noexcept {
    if (!m_open) return nullptr;
    m_open = false;
    std::exception_ptr primeira;
    // Down to the level this one began at (each rollbackTrans closes one level, failed or not); a
    // connection closed under it has nothing left open.
    while (m_con.transactionDepth() > m_level) {
        try {
            m_con.rollbackTrans();
        } catch (...) {
            if (!primeira) primeira = std::current_exception();
        }
    }
    return primeira;
}

void Transaction::rollback() {
    if (const std::exception_ptr falha = rollbackNow()) std::rethrow_exception(falha);
}

QString Transaction::rollbackAndTell(const QString& message) noexcept {
    const std::exception_ptr falha = rollbackNow();
    return falha ? withRollbackFailure(message, textOf(falha)) : message;
}

void Transaction::rollbackInHandler() {
    const std::exception_ptr falha = rollbackNow();
    if (!falha) return;
    const std::exception_ptr atual = std::current_exception();
    if (!atual) std::rethrow_exception(falha);  // called outside a handler: the rollback's error alone
    const QString texto = withRollbackFailure(textOf(atual), textOf(falha));
    try {
        std::rethrow_exception(atual);
    } catch (const DbError& e) {
        throw DbError(texto, e.detail(), e.kind());
    } catch (...) {
        throw DbError(texto);
    }
}

void Transaction::rollbackAndRethrow() {
    rollbackInHandler();
    throw;
}

}  // namespace qrv::db
