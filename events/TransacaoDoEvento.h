#pragma once
// The event register's satellites are each written all or nothing: `corpo` runs on `con` inside one
// transaction, committed when it returns and rolled back when it throws (then false).
#include "platform/db/Connection.h"

#include <exception>

namespace qrv::eventos {

template <class F>
bool EmTransacaoDoEvento(qrv::db::Connection& con, F corpo) {
    con.beginTrans();
    try {
        corpo();
    } catch (const std::exception&) {
        con.rollbackTrans();
        return false;
    }
    con.commitTrans();
    return true;
}

}  // namespace qrv::eventos
