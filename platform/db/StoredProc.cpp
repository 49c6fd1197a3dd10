/*
 * Keeps the table of C++ procedure bodies and runs them for StoredProc components.
 * ProcRegistry::add fills the table with completed signatures, setProcedureName copies one into a
 * component as Null parameters, and execProc hands a working copy to the body through a ProcCall.
 * Results reach the component only after the body and its commit succeed. The procedure name must
 * therefore be set before values are, since setting it again discards them.
 */
#include "platform/db/StoredProc.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlFunctions.h"

#include <QHash>
#include <QStringList>
#include <stdexcept>

namespace qrv::db {

namespace {

// Gives " @IdRegiao" and "idregiao" the same key, "idregiao", so complete() catches repeats that
// findIn could not tell apart.
QString key(const QString& name) {
    QString k = name.trimmed().toLower();
    if (k.startsWith('@')) k.remove(0, 1);
    return k;
}

// A parameter's name without blanks around it and without its "@".
QStringView bare(const QString& name) {
    QStringView v = QStringView(name).trimmed();
    return v.startsWith(u'@') ? v.mid(1) : v;
}

// The parameter `name` of a list (any case, "@" optional); nullptr when the list has none. It runs
// at every value a caller or a body reads or writes, so it compares without copying names.
template <class List>
auto findIn(List& params, const QString& name) -> decltype(&params.front()) {
    // A view into `name`, not a copy: `name` has to outlive the search.
    const QStringView k = bare(name);
    for (auto& p : params) {
        // Names of another length cannot match; a name written as declared matches at once: the slow
        // case-blind comparison runs only for another spelling of the same length.
        const QStringView n = bare(p.name);
        if (n.size() == k.size() && (n == k || n.compare(k, Qt::CaseInsensitive) == 0)) return &p;
    }
    return nullptr;
}

// The table is a local static, built on first use, so QRV_PROCEDURE initialisers in other source
// files can register whatever order they run in.
QHash<QString, Procedure>& registry() {
    static QHash<QString, Procedure> r;
    return r;
}

DbError undeclared(const QString& procedure, const QString& name) {
    return DbError(QStringLiteral("Parâmetro não declarado em %1: %2").arg(procedure, name));
}

QString describe(const ParamSpec& p) {
    // Indexed by the numeric value of ParamType, as the next table is by ParamDir: a new or moved
    // enumerator needs the same change here.
    static const char* const tipos[] = {"inteiro", "texto", "dinheiro", "real", "data e hora", "lógico", "memo", "binário"};
    static const char* const direcoes[] = {"entrada", "saída", "entrada e saída", "valor de retorno"};
    QString d = QString::fromUtf8(tipos[static_cast<int>(p.type)]);
    if (p.size > 0) d += QStringLiteral("(%1)").arg(p.size);
    return d + QStringLiteral(", ") + QString::fromUtf8(direcoes[static_cast<int>(p.dir)]);
}

// The signature as components hold it: the return value first ("@RETURN_VALUE" unless named),
// each name once.
Signature complete(const QString& procedure, Signature signature) {
    // Two passes: the first checks names and picks the return value, the second appends the rest
    // in declared order. {A in, Result return, B out} becomes {Result, A, B}.
    Signature out;
    QStringList seen;
    for (const ParamSpec& p : signature) {
        if (seen.contains(key(p.name)))
            throw std::logic_error(QStringLiteral("Parâmetro repetido em %1: %2").arg(procedure, p.name).toStdString());
        seen << key(p.name);
        if (p.dir != ParamDir::ReturnValue) continue;
        if (!out.empty())
            throw std::logic_error(QStringLiteral("Mais de um valor de retorno em %1").arg(procedure).toStdString());
        out.push_back(p);
    }
    if (out.empty()) {
        // No return value was declared, so a parameter found under this name has another direction
        // and would clash with the one added below.
        if (seen.contains(key(QStringLiteral("@RETURN_VALUE"))))
            throw std::logic_error(QStringLiteral("@RETURN_VALUE só pode ser o valor de retorno em %1").arg(procedure).toStdString());
        out.push_back(ParamSpec{QStringLiteral("@RETURN_VALUE"), ParamType::Integer, ParamDir::ReturnValue, 0});
    }
    for (const ParamSpec& p : signature)
        if (p.dir != ParamDir::ReturnValue) out.push_back(p);
    return out;
}

}  // namespace

// ---- ProcCall ------------------------------------------------------------------------------------------

const ProcParam& ProcCall::find(const QString& name) const {
    const ProcParam* p = findIn(m_params, name);
    if (!p) throw undeclared(m_procedure, name);
    return *p;
}

QVariant ProcCall::value(const QString& name) const { return find(name).value; }

QDateTime ProcCall::dateTime(const QString& name) const { return sqlDateTime(value(name)); }

void ProcCall::setOutput(const QString& name, const QVariant& v) {
    ProcParam* p = findIn(m_params, name);
    if (!p) throw undeclared(m_procedure, name);
    // The return value is refused here too; a body sets it with setReturnValue.
    if (p->dir != ParamDir::Output && p->dir != ParamDir::InputOutput)
        throw DbError(QStringLiteral("Parâmetro %2 de %1 não é de saída").arg(m_procedure, p->name));
    p->value = v;
}

// ---- Registry ------------------------------------------------------------------------------------------

QString ProcRegistry::normalise(const QString& name) {
    QString n = name.trimmed();
    // "dbo.SPIcntFatura;1" loses four characters, is cut at the ";" now at index 12, and ends as
    // "spicntfatura".
    if (n.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) n = n.mid(4);
    const qsizetype semi = n.indexOf(';');
    if (semi >= 0) n = n.left(semi);
    return n.toLower();
}

// The result is constant; it gives QRV_PROCEDURE's static variable something to be initialised
// with. An exception thrown during that initialisation ends the program before main.
bool ProcRegistry::add(const QString& name, Signature signature, ProcedureBody body) {
    const QString k = normalise(name);
    if (registry().contains(k))
        throw std::logic_error(QStringLiteral("Procedimento registrado duas vezes: %1").arg(name).toStdString());
    registry().insert(k, Procedure{name, complete(name, std::move(signature)), std::move(body)});
    return true;
}

// The pointer leads into the hash, where a later add may move entries: use it at once and do not
// store it.
const Procedure* ProcRegistry::find(const QString& name) {
    const auto it = registry().constFind(normalise(name));
    return it == registry().constEnd() ? nullptr : &*it;
}

// ---- StoredProc ----------------------------------------------------------------------------------------

StoredProc::StoredProc(Connection& connection, const QString& procedureName) : m_connection(connection) {
    if (!procedureName.isEmpty()) setProcedureName(procedureName);
}

void StoredProc::setProcedureName(const QString& name) {
    // Looked up before anything is changed, so an unknown name leaves the previous procedure and
    // its values in place.
    const Procedure* proc = ProcRegistry::find(name);
    if (!proc) throw DbError(QStringLiteral("Procedimento armazenado desconhecido: ") + name);
    m_name = name;
    m_params.clear();
    for (const ParamSpec& p : proc->signature) m_params.push_back(ProcParam{p, QVariant()});
}

const ProcParam& StoredProc::param(const QString& name) const {
    const ProcParam* p = findIn(m_params, name);
    if (!p) throw undeclared(m_name, name);
    return *p;
}

// Changes nothing: it compares the declaration with the registered one and returns the component
// for chaining.
StoredProc& StoredProc::addParam(const QString& name, ParamType type, ParamDir dir, int size) {
    const ProcParam& p = param(name);
    const ParamSpec declared{name, type, dir, size};
    // The width counts as well: declaring a string registered with 100 and leaving `size` at 0
    // throws.
    if (p.type != type || p.dir != dir || p.size != size)
        throw DbError(QStringLiteral("Parâmetro %2 de %1 declarado como %3, mas registrado como %4")
                          .arg(m_name, name, describe(declared), describe(p)));
    return *this;
}

// Accepts a parameter of any direction, but execProc clears what was set on an output or the
// return value.
StoredProc& StoredProc::setValue(const QString& name, const QVariant& v) {
    ProcParam* p = findIn(m_params, name);
    if (!p) throw undeclared(m_name, name);
    p->value = v;
    return *this;
}

int StoredProc::returnValue() const {
    for (const ProcParam& p : m_params)
        if (p.dir == ParamDir::ReturnValue) return p.value.toInt();
    // Reached only while no procedure name is set, as every completed signature has a return
    // value.
    return 0;
}

void StoredProc::execProc() {
    const Procedure* proc = ProcRegistry::find(m_name);
    if (!proc) throw DbError(QStringLiteral("Procedimento armazenado desconhecido: ") + m_name);
    // Outputs start as Null on every run; in-out keep what the caller set.
    for (ProcParam& p : m_params)
        if (p.dir == ParamDir::Output || p.dir == ParamDir::ReturnValue) p.value = QVariant();
    // The body writes to a copy, so after a failure the in-out parameters still hold what the
    // caller sent and the outputs are Null.
    std::vector<ProcParam> work = m_params;
    ProcCall call(m_connection, m_name, work);
    // False only with setAtomic(false) inside an open transaction; a failure then leaves undoing
    // the writes to the caller.
    const bool savepoint = m_atomic || !m_connection.inTransaction();
    if (savepoint) m_connection.beginTrans();
    try {
        proc->body(call);
        if (savepoint) m_connection.commitTrans();
    } catch (const DbError&) {
        if (savepoint) m_connection.rollbackTrans();
        // Rethrown as it is, keeping its kind and detail; the handler below has only a text to
        // build a DbError from.
        throw;
    } catch (const std::exception& e) {
        if (savepoint) m_connection.rollbackTrans();
        throw DbError(QString::fromUtf8(e.what()));
    }
    // Matching by index works because ProcCall can change values but not add, remove or reorder
    // parameters.
    for (size_t i = 0; i < m_params.size(); ++i) {
        // Comes from the call's own integer, not from `work`: 0 when the body never set it.
        if (m_params[i].dir == ParamDir::ReturnValue) m_params[i].value = call.returnValue();
        else if (m_params[i].dir != ParamDir::Input) m_params[i].value = work[i].value;
    }
}

}  // namespace qrv::db
