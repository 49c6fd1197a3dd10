#pragma once
// Stored procedures. The procedures themselves are C++ functions (database/procedures/), registered
// under the system's procedure names; a StoredProc component names one, declares its parameters by
// name, type and direction, executes it on the caller's connection and transaction (inside a
// savepoint, so a failing procedure leaves nothing behind) and reads the outputs back by name.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace qrv::db {

enum class ParamType { Integer, String, Money, Float, DateTime, Boolean, Memo, Blob };
enum class ParamDir { Input, Output, InputOutput, ReturnValue };

struct ProcParam {
    QString name;          // as declared ("@idFatura", "@RETURN_VALUE", "Result")
    ParamType type = ParamType::String;
    ParamDir dir = ParamDir::Input;
    int size = 0;          // declared width of strings (0: no limit)
    QVariant value;        // QVariant() is Null
};

// What a procedure body sees: its connection and the parameters by name (any case, "@" optional).
class ProcCall {
public:
    ProcCall(Connection& c, std::vector<ProcParam>& params) : con(c), m_params(params) {}
    Connection& con;

    bool has(const QString& name) const { return find(name) != nullptr; }
    QVariant value(const QString& name) const;   // Null when absent
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString str(const QString& name) const { return value(name).toString(); }
    int integer(const QString& name) const { return value(name).toInt(); }
    Money money(const QString& name) const { return Money::fromVariant(value(name)); }
    QDateTime dateTime(const QString& name) const;
    bool flag(const QString& name) const { return value(name).toInt() != 0 || value(name).toBool(); }

    // Writes an output (out, in-out or @Retorno). Writing a name the caller did not declare is ignored,
    // as a procedure's output the caller does not read.
    void setOutput(const QString& name, const QVariant& v);
    void setReturnValue(int v) { m_return = v; }
    int returnValue() const { return m_return; }

private:
    const ProcParam* find(const QString& name) const;
    std::vector<ProcParam>& m_params;
    int m_return = 0;
};

using ProcedureBody = std::function<void(ProcCall&)>;

class ProcRegistry {
public:
    // "dbo.SPIcntFatura;1", "SPIcntFatura" and "spicntfatura" name the same procedure.
    static QString normalise(const QString& name);
    static bool add(const QString& name, ProcedureBody body);
    static const ProcedureBody* find(const QString& name);
};

class StoredProc {
public:
    StoredProc(Connection& connection, const QString& procedureName);

    const QString& procedureName() const { return m_name; }
    void setProcedureName(const QString& name) { m_name = name; }
    Connection& connection() const { return m_connection; }

    // Declares a parameter; the return value "@RETURN_VALUE" is declared by the constructor.
    StoredProc& addParam(const QString& name, ParamType type, ParamDir dir = ParamDir::Input, int size = 0);
    bool hasParam(const QString& name) const;
    void clearParams();
    const std::vector<ProcParam>& params() const { return m_params; }

    // Sets an input value by name; QVariant() sends Null. An undeclared name throws DbError.
    StoredProc& setValue(const QString& name, const QVariant& v);
    QVariant value(const QString& name) const;
    int asInteger(const QString& name) const { return value(name).toInt(); }
    QString asString(const QString& name) const { return value(name).toString(); }
    Money asMoney(const QString& name) const { return Money::fromVariant(value(name)); }
    int returnValue() const;
    // `@Retorno` as the registers read it: -1 means failure.
    int retorno() const { return value(QStringLiteral("@Retorno")).toInt(); }

    // Runs the procedure atomically; throws DbError (an unknown name is an error that names it).
    void execProc();

private:
    ProcParam* find(const QString& name);
    const ProcParam* find(const QString& name) const;
    Connection& m_connection;
    QString m_name;
    std::vector<ProcParam> m_params;
};

}  // namespace qrv::db

#define QRV_PROC_CONCAT_(a, b) a##b
#define QRV_PROC_CONCAT(a, b) QRV_PROC_CONCAT_(a, b)
// Registers a C++ procedure body: QRV_PROCEDURE("SPIqrvStatus", [](qrv::db::ProcCall& c) { ... });
#define QRV_PROCEDURE(name, ...) \
    static const bool QRV_PROC_CONCAT(qrvProc_, __LINE__) = ::qrv::db::ProcRegistry::add(name, __VA_ARGS__)
