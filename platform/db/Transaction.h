#pragma once
// A transaction as a scoped object: it begins when made (a savepoint when the connection already has
// a transaction open), commit() keeps what it wrote, and one that leaves its scope uncommitted is
// rolled back. A rollback that fails does not hide the error that called for it: the catch handler
// gets both in one message (rollbackAndTell, rollbackAndRethrow).
//
//     qrv::db::Transaction transacao(con);
//     try {
//         ...the steps...
//         transacao.commit();
//     } catch (const std::exception& e) {
//         MSG_OK(QStringLiteral("Erro: ") + transacao.rollbackAndTell(QString::fromUtf8(e.what())), true);
//         return;
//     }
//     MSG_OK(...success, said only after the commit...);
#include "platform/db/Connection.h"

#include <QString>
#include <exception>
#include <mutex>
#include <type_traits>

namespace qrv::db {

class Transaction {
public:
    // Begins now; a failure to begin throws DbError and leaves nothing open.
    explicit Transaction(Connection& con);
    // Begins at begin(): for a caller whose handler of the failure to begin is the one of the steps.
    Transaction(Connection& con, std::defer_lock_t);
    // Rolls back what is still open. Never throws: a failure of that rollback is dropped, so a caller
    // that has a message to show rolls back itself (rollbackAndTell).
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void begin();
    // Commits (releases the savepoint of an inner one). The transaction is over even when the COMMIT
    // fails: the error is thrown and there is nothing left to roll back.
    void commit();
    // Rolls back now; a failure of the rollback throws DbError (the transaction is over all the same).
    void rollback();
    // For a catch handler that shows what went wrong: rolls back what is still open and returns
    // `message`, with the rollback's own error below it when the rollback failed too. Never throws.
    QString rollbackAndTell(const QString& message) noexcept;
    // For a catch handler that goes on: rolls back what is still open; when the rollback fails, throws
    // a DbError telling both the exception being handled and the rollback's error (of the first one's
    // kind when that was a DbError). Only inside a catch handler.
    void rollbackInHandler();
    // For a catch handler that passes the error on: rollbackInHandler(), then the exception being
    // handled is rethrown. Only inside a catch handler.
    [[noreturn]] void rollbackAndRethrow();

    bool isOpen() const { return m_open; }

private:
    // Rolls back what is open; the first failure, null when none.
    std::exception_ptr rollbackNow() noexcept;

    Connection& m_con;
    int m_level = 0;  // the connection's depth before this one began
    bool m_open = false;
};

// Runs `work` inside one Transaction on `con` and commits; returns what `work` returns. When `work`
// (or the commit) throws, the transaction is rolled back and the error passed on (rollbackAndRethrow).
template <class Work>
std::remove_cvref_t<std::invoke_result_t<Work&>> inTransaction(Connection& con, Work&& work) {
    Transaction transaction(con);
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            transaction.commit();
        } else {
            auto result = work();
            transaction.commit();
            return result;
        }
    } catch (...) {
        transaction.rollbackAndRethrow();
    }
}

// inTransaction for a caller that shows its own fixed message: false when `work` failed with a
// std::exception and everything was rolled back. A rollback that fails as well is not a quiet false:
// it throws the DbError that tells both. A failed begin or commit throws its own error.
template <class Work>
bool tryInTransaction(Connection& con, Work&& work) {
    Transaction transaction(con);
    try {
        work();
    } catch (const std::exception&) {
        transaction.rollbackInHandler();
        return false;
    }
    transaction.commit();
    return true;
}

}  // namespace qrv::db
