#pragma once
// A read-only statement that the user may stop: a report's long read, run on a connection of its own
// (the same target, session setup and clock as the caller's) in a thread of its own, so that the
// caller's thread stays free and its connection serves other reads meanwhile. The rows reach the
// caller's query once the statement ends.
//
// The statement sees what is committed only: a read that must see the caller's open transaction
// runs on the caller's connection instead (Query::open).
#include "platform/db/Query.h"

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

namespace qrv::db {

// What finish() throws when the read was cancelled.
class ReadCancelled : public std::runtime_error {
public:
    ReadCancelled() : std::runtime_error("Consulta cancelada pelo usuário.") {}
};

// How a statement is opened: Query::open, or a read the user may stop.
using OpenQuery = std::function<void(Query&)>;
// Opens `query` through `open`, or by Query::open when none is given.
void openWith(Query& query, const OpenQuery& open);

class CancellableRead {
public:
    // Starts `query`'s statement, with its bound values and row packing, on a new connection to the
    // target of `query`'s connection. `query` is left untouched until finish(). `done` is called,
    // from the reading thread, once the read ends in any way (rows, failure or cancel).
    CancellableRead(const Query& query, std::function<void()> done);
    // Cancels a read still running and waits for its thread.
    ~CancellableRead();
    CancellableRead(const CancellableRead&) = delete;
    CancellableRead& operator=(const CancellableRead&) = delete;

    bool isDone() const;
    // Asks the database to stop the statement; from any thread, as often as wanted (a statement not
    // yet started when asked stops when asked again). The read then ends as cancelled, even when its
    // rows came in the meanwhile.
    void cancel();
    // Waits for the end. The rows go into `query` (the one given above) as open() would have left
    // them; the statement's failure is thrown as its DbError, a cancelled read as ReadCancelled.
    void finish(Query& query);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace qrv::db
