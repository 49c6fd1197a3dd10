#include "platform/db/StoredProc.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlFunctions.h"

#include <QHash>

namespace qrv::db {

namespace {
// A parameter's name without blanks around it and without its "@".
QStringView bare(const QString& name) {
    QStringView v = QStringView(name).trimmed();
    return v.startsWith(u'@') ? v.mid(1) : v;
}
// Whether two names name the same parameter (any case, "@" optional); runs at every value read.
bool sameName(const QString& a, const QString& b) { return bare(a).compare(bare(b), Qt::CaseInsensitive) == 0; }
QHash<QString, ProcedureBody>& registry() {
    static QHash<QString, ProcedureBody> r;
    return r;
}
}  // namespace

QVariant ProcCall::value(const QString& name) const {
    const ProcParam* p = find(name);
    return p ? p->value : QVariant();
}

QDateTime ProcCall::dateTime(const QString& name) const { return sqlDateTime(value(name)); }

const ProcParam* ProcCall::find(const QString& name) const {
    for (const ProcParam& p : m_params)
        if (sameName(p.name, name)) return &p;
    return nullptr;
}

void ProcCall::setOutput(const QString& name, const QVariant& v) {
    for (ProcParam& p : m_params)
        if (sameName(p.name, name)) { p.value = v; return; }
}

QString ProcRegistry::normalise(const QString& name) {
    QString n = name.trimmed();
    if (n.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) n = n.mid(4);
    const qsizetype semi = n.indexOf(';');
    if (semi >= 0) n = n.left(semi);
    return n.toLower();
}

bool ProcRegistry::add(const QString& name, ProcedureBody body) {
    registry().insert(normalise(name), std::move(body));
    return true;
}

const ProcedureBody* ProcRegistry::find(const QString& name) {
    const auto it = registry().constFind(normalise(name));
    return it == registry().constEnd() ? nullptr : &*it;
}

StoredProc::StoredProc(Connection& connection, const QString& procedureName)
    : m_connection(connection), m_name(procedureName) {
    addParam(QStringLiteral("@RETURN_VALUE"), ParamType::Integer, ParamDir::ReturnValue);
}

StoredProc& StoredProc::addParam(const QString& name, ParamType type, ParamDir dir, int size) {
    if (ProcParam* p = find(name)) {
        p->type = type; p->dir = dir; p->size = size;
        return *this;
    }
    if (dir == ParamDir::ReturnValue) {
        // One return value per procedure: a component that names it ("Result") renames the default.
        for (ProcParam& p : m_params)
            if (p.dir == ParamDir::ReturnValue) {
                p = ProcParam{name, type, dir, size, QVariant()};
                return *this;
            }
    }
    m_params.push_back(ProcParam{name, type, dir, size, QVariant()});
    return *this;
}

bool StoredProc::hasParam(const QString& name) const { return find(name) != nullptr; }

void StoredProc::clearParams() {
    m_params.clear();
    addParam(QStringLiteral("@RETURN_VALUE"), ParamType::Integer, ParamDir::ReturnValue);
}

ProcParam* StoredProc::find(const QString& name) {
    for (ProcParam& p : m_params)
        if (sameName(p.name, name)) return &p;
    return nullptr;
}

const ProcParam* StoredProc::find(const QString& name) const {
    return const_cast<StoredProc*>(this)->find(name);
}

StoredProc& StoredProc::setValue(const QString& name, const QVariant& v) {
    ProcParam* p = find(name);
    if (!p) throw DbError(QStringLiteral("Parâmetro não declarado em %1: %2").arg(m_name, name));
    p->value = v;
    return *this;
}

QVariant StoredProc::value(const QString& name) const {
    const ProcParam* p = find(name);
    if (!p) throw DbError(QStringLiteral("Parâmetro não declarado em %1: %2").arg(m_name, name));
    return p->value;
}

int StoredProc::returnValue() const {
    for (const ProcParam& p : m_params)
        if (p.dir == ParamDir::ReturnValue) return p.value.toInt();
    return 0;
}

void StoredProc::execProc() {
    const ProcedureBody* body = ProcRegistry::find(m_name);
    if (!body) throw DbError(QStringLiteral("Procedimento armazenado desconhecido: ") + m_name);
    // Outputs start as Null on every run; in-out keep what the caller set.
    for (ProcParam& p : m_params)
        if (p.dir == ParamDir::Output || p.dir == ParamDir::ReturnValue) p.value = QVariant();
    std::vector<ProcParam> work = m_params;
    ProcCall call(m_connection, work);
    m_connection.beginTrans();
    try {
        (*body)(call);
        m_connection.commitTrans();
    } catch (const DbError&) {
        m_connection.rollbackTrans();
        throw;
    } catch (const std::exception& e) {
        m_connection.rollbackTrans();
        throw DbError(QString::fromUtf8(e.what()));
    }
    for (size_t i = 0; i < m_params.size(); ++i)
        if (m_params[i].dir != ParamDir::Input) m_params[i].value = work[i].value;
    for (ProcParam& p : m_params)
        if (p.dir == ParamDir::ReturnValue) p.value = call.returnValue();
}

}  // namespace qrv::db
