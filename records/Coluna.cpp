#include "records/Coluna.h"

#include "platform/core/DataHoraPtBr.h"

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
    if (col.tipo == ParamType::Money) return QVariant::fromValue(c.money(p));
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

QVariant ParaParametro(int chave) { return chave < 1 ? QVariant() : QVariant(chave); }

QVariant ParaParametro(const QString& texto, const Coluna& coluna) {
    if (coluna.tipo == ParamType::DateTime) {
        // A masked date whose first two characters are blanks is an empty mask.
        if (texto.left(2).trimmed().isEmpty()) return {};
        const auto d = qrv::leDataHora(texto);
        return d ? QVariant(*d) : QVariant();
    }
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant ParaParametro(bool marca) { return marca; }

void DaColuna(const qrv::db::Query& linha, const Coluna& coluna, int& chave) {
    const QString nome = QLatin1String(coluna.coluna);
    if (!linha.isNull(nome)) chave = linha.asInteger(nome);
}

void DaColuna(const qrv::db::Query& linha, const Coluna& coluna, QString& texto) {
    const QString nome = QLatin1String(coluna.coluna);
    if (linha.isNull(nome)) return;
    if (coluna.tipo == ParamType::DateTime) {
        const QDate d = linha.asDate(nome);
        if (d.isValid()) texto = d.toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        texto = linha.asString(nome).trimmed();
    }
}

void DaColuna(const qrv::db::Query& linha, const Coluna& coluna, bool& marca) {
    const QString nome = QLatin1String(coluna.coluna);
    if (!linha.isNull(nome)) marca = linha.asFlag(nome);
}

bool ExisteLinha(qrv::db::Connection& con, const QString& sql, const QVariant& id) {
    if (id.isNull()) return false;
    qrv::db::Query q(con);
    q.setSql(sql);
    q.bind(QStringLiteral("id"), id).open();
    return !q.isEmpty();
}

}  // namespace qrv::registros
