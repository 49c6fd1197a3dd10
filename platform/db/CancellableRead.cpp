#include "platform/db/CancellableRead.h"

#include "platform/db/DbError.h"

#include <QSqlDriver>
#include <chrono>
#include <libpq-fe.h>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace qrv::db {

// What the caller's thread and the reading thread share. The handles are set by the reading thread
// while its connection is open and cleared, under the lock, before it closes: cancel() never reaches
// a closed connection.
struct CancellableRead::State {
    std::mutex lock;
    bool cancelled = false;
    bool done = false;
    sqlite3* sqlite = nullptr;
    PGcancel* postgres = nullptr;
    std::exception_ptr error;
    std::unique_ptr<Query> result;  // the statement, then its rows; on the caller's connection, never run
    std::thread thread;
};

namespace {

// Publishes the driver's handle of `connection` for cancel().
void publishHandle(Connection& connection, sqlite3*& sqlite, PGcancel*& postgres) {
    const QVariant h = connection.database().driver()->handle();
    if (!h.isValid()) return;
    if (qstrcmp(h.typeName(), "sqlite3*") == 0) {
        sqlite = *static_cast<sqlite3* const*>(h.data());
    } else if (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0) {
        // (PGconn is libpq's name for struct pg_conn; the driver's value may carry either.)
        if (PGconn* pg = *static_cast<PGconn* const*>(h.data())) postgres = PQgetCancel(pg);
    }
}

}  // namespace

void openWith(Query& query, const OpenQuery& open) {
    if (open) open(query);
    else query.open();
}

CancellableRead::CancellableRead(const Query& query, std::function<void()> done) : m_state(std::make_unique<State>()) {
    m_state->result = std::make_unique<Query>(query.connection(), query);
    ConnectionTarget target = query.connection().target();
    const std::optional<QDateTime> clock = query.connection().serverClock();
    State* s = m_state.get();  // the thread is joined before the state goes
    s->thread = std::thread([s, target, clock, done = std::move(done)] {
        try {
            Connection connection;
            connection.setServerClock(clock);
            QString erro;
            if (!connection.open(target, &erro)) throw DbError(erro);
            {
                std::lock_guard guard(s->lock);
                publishHandle(connection, s->sqlite, s->postgres);
            }
            struct Unpublish {
                State* s;
                ~Unpublish() {
                    std::lock_guard guard(s->lock);
                    s->sqlite = nullptr;
                    if (s->postgres) PQfreeCancel(s->postgres);
                    s->postgres = nullptr;
                }
            } unpublish{s};
            Query q(connection, *s->result);
            {
                std::lock_guard guard(s->lock);
                if (s->cancelled) throw ReadCancelled();
            }
            q.open();
            s->result->takeResult(q);
        } catch (...) {
            s->error = std::current_exception();
        }
        {
            std::lock_guard guard(s->lock);
            s->done = true;
        }
        try {
            if (done) done();
        } catch (...) {
            // The caller's notice must not end the program from this thread; its wait sees isDone().
        }
    });
}

CancellableRead::~CancellableRead() {
    if (!m_state->thread.joinable()) return;
    // Asked again until the read ends: a cancel that came before the statement reached nothing.
    while (!isDone()) {
        cancel();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_state->thread.join();
}

bool CancellableRead::isDone() const {
    std::lock_guard guard(m_state->lock);
    return m_state->done;
}

void CancellableRead::cancel() {
    std::lock_guard guard(m_state->lock);
    m_state->cancelled = true;
    if (m_state->sqlite) sqlite3_interrupt(m_state->sqlite);
    if (m_state->postgres) {
        char erro[256];
        PQcancel(m_state->postgres, erro, sizeof erro);  // a request: the statement's own end tells the outcome
    }
}

void CancellableRead::finish(Query& query) {
    if (m_state->thread.joinable()) m_state->thread.join();
    bool cancelled = false;
    {
        std::lock_guard guard(m_state->lock);
        cancelled = m_state->cancelled;
    }
    if (cancelled) throw ReadCancelled();
    if (m_state->error) std::rethrow_exception(m_state->error);
    query.takeResult(*m_state->result);
}

}  // namespace qrv::db
