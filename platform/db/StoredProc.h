#pragma once
// Stored procedures. The procedures themselves are C++ functions (<layer>/procedures/),
// registered under the system's procedure names together with their parameter list, written once
// beside the body:
//
//   using namespace qrv::db::sig;
//   QRV_PROCEDURE("SPItbgRegiao",
//                 {{"@idRegiao", Int, Out}, {"@nmRegiao", Str, In, 100}, {"@Retorno", Int, InOut}},
//                 [](qrv::db::ProcCall& c) { ... });
//
// A StoredProc component takes its parameters from that registration when its procedure name is set,
// executes the procedure on the caller's connection and transaction (inside a savepoint, so a failing
// procedure leaves nothing behind) and reads the outputs back by name. Every parameter name is
// checked, on both sides: a caller or a body that names a parameter the procedure does not declare
// gets a DbError naming both, never a silent Null.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/ParamType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace qrv::db {

// One parameter of a procedure's signature.
struct ParamSpec {
    QString name;          // "@idFatura", or the return value's "@RETURN_VALUE" / "Result"
    ParamType type = ParamType::String;
    ParamDir dir = ParamDir::Input;
    int size = 0;          // declared width of strings (0: no limit)
};

// A parameter of a component: its declaration and its current value (QVariant() is Null).
struct ProcParam : ParamSpec {
    QVariant value;
};

// A procedure's parameters in the procedure's order. The return value comes first: a signature
// that declares none gets the integer "@RETURN_VALUE"; one that names it ("Result") keeps its name.
using Signature = std::vector<ParamSpec>;


// What a procedure body sees: its connection and its parameters by name (any case, "@" optional).
// A name the procedure does not declare throws DbError.
class ProcCall {
public:
    ProcCall(Connection& c, const QString& procedure, std::vector<ProcParam>& params)
        : con(c), m_procedure(procedure), m_params(params) {}
    Connection& con;

    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString str(const QString& name) const { return value(name).toString(); }
    int integer(const QString& name) const { return value(name).toInt(); }
    Money money(const QString& name) const { return Money::fromVariant(value(name)); }
    QDateTime dateTime(const QString& name) const;
    bool flag(const QString& name) const { return value(name).toInt() != 0 || value(name).toBool(); }

    // Writes an output or in-out parameter. An input, or a name the procedure does not declare,
    // throws DbError: the caller would never see the value.
    void setOutput(const QString& name, const QVariant& v);
    void setReturnValue(int v) { m_return = v; }
    int returnValue() const { return m_return; }

private:
    const ProcParam& find(const QString& name) const;
    QString m_procedure;
    std::vector<ProcParam>& m_params;
    int m_return = 0;
};

using ProcedureBody = std::function<void(ProcCall&)>;

// A registered procedure.
struct Procedure {
    QString name;           // as registered ("dbo.SPIcntParametro2")
    Signature signature;    // return value first
    ProcedureBody body;
};

class ProcRegistry {
public:
    // "dbo.SPIcntFatura;1", "SPIcntFatura" and "spicntfatura" name the same procedure.
    static QString normalise(const QString& name);
    // Registers a body with its signature. A second procedure under the same name, or a signature
    // that names a parameter or a return value twice, is a programming error: std::logic_error.
    static bool add(const QString& name, Signature signature, ProcedureBody body);
    static const Procedure* find(const QString& name);
};

class StoredProc {
public:
    // An empty name leaves the component without procedure until setProcedureName.
    StoredProc(Connection& connection, const QString& procedureName);

    const QString& procedureName() const { return m_name; }
    // Names the procedure and takes its parameters from the registry, all Null. An unregistered
    // name throws DbError naming it.
    void setProcedureName(const QString& name);
    Connection& connection() const { return m_connection; }

    const std::vector<ProcParam>& params() const { return m_params; }
    // The parameter `name` (any case, "@" optional); an undeclared name throws DbError.
    const ProcParam& param(const QString& name) const;
    // A declaration by hand, checked against the registered signature: a parameter the procedure
    // does not have, or one registered with another type, direction or width, throws DbError.
    StoredProc& addParam(const QString& name, ParamType type, ParamDir dir = ParamDir::Input, int size = 0);

    // Sets an input value by name; QVariant() sends Null. An undeclared name throws DbError.
    StoredProc& setValue(const QString& name, const QVariant& v);
    QVariant value(const QString& name) const { return param(name).value; }
    int asInteger(const QString& name) const { return value(name).toInt(); }
    QString asString(const QString& name) const { return value(name).toString(); }
    Money asMoney(const QString& name) const { return Money::fromVariant(value(name)); }
    int returnValue() const;
    // `@Retorno` as the registers read it: -1 means failure.
    int retorno() const { return value(QStringLiteral("@Retorno")).toInt(); }

    // Runs the procedure atomically; throws DbError.
    void execProc();
    // Inside a transaction of the caller's that a failure rolls back whole (a batch of calls), the
    // procedure may run without a savepoint of its own: setAtomic(false). Outside one it always has it.
    void setAtomic(bool atomic) { m_atomic = atomic; }

private:
    Connection& m_connection;
    QString m_name;
    std::vector<ProcParam> m_params;
    bool m_atomic = true;
};

}  // namespace qrv::db

#define QRV_PROC_CONCAT_(a, b) a##b
#define QRV_PROC_CONCAT(a, b) QRV_PROC_CONCAT_(a, b)
// Registers a C++ procedure with its signature and body (see the top of this file).
#define QRV_PROCEDURE(name, ...) \
    static const bool QRV_PROC_CONCAT(qrvProc_, __COUNTER__) = ::qrv::db::ProcRegistry::add(name, __VA_ARGS__)
