#include "records/Coluna.h"

namespace qrv::registros {

using qrv::db::ParamType;

void AcrescentaParametros(qrv::db::Signature& s, const std::vector<Coluna>& colunas) {
    for (const Coluna& c : colunas)
        if (*c.parametro) s.push_back({QLatin1String(c.parametro), c.tipo, qrv::db::ParamDir::Input, c.tamanho});
}

QVariant ValorDaColuna(const qrv::db::ProcCall& c, const Coluna& col) {
    const QString p = QLatin1String(col.parametro);
    if (col.tipo == ParamType::Boolean) return c.flag(p) ? 1 : 0;
    if (c.isNull(p)) return {};
    if (col.tipo == ParamType::String) {
        const QString t = c.str(p).trimmed();
        if (t.isEmpty()) return {};
        return col.tamanho > 0 ? t.left(col.tamanho) : t;
    }
    return c.value(p);
}

namespace {
template <class Forma>
QString junta(const std::vector<Coluna>& colunas, Forma forma) {
    QStringList partes;
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (*colunas[i].coluna) partes << forma(QLatin1String(colunas[i].coluna), QStringLiteral(":p") + QString::number(i));
    return partes.join(QStringLiteral(", "));
}
}  // namespace

QString NomesDasColunas(const std::vector<Coluna>& colunas) {
    return junta(colunas, [](const QString& coluna, const QString&) { return coluna; });
}

QString ValoresDasColunas(const std::vector<Coluna>& colunas) {
    return junta(colunas, [](const QString&, const QString& marcador) { return marcador; });
}

QString AtribuicoesDasColunas(const std::vector<Coluna>& colunas) {
    return junta(colunas, [](const QString& coluna, const QString& marcador) { return coluna + QStringLiteral(" = ") + marcador; });
}

bool ExisteLinha(qrv::db::Connection& con, const QString& sql, const QVariant& id) {
    if (id.isNull()) return false;
    qrv::db::Query q(con);
    q.setSql(sql);
    q.bind(QStringLiteral("id"), id).open();
    return !q.isEmpty();
}

}  // namespace qrv::registros
