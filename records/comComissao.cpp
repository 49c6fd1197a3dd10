/*
 * Derives both the parameter list of a commission procedure and the INSERT that stores its values
 * from one list of column names. The name prefix picks the type and the conversion, so a column
 * added to the list reaches the signature, the SQL and the bindings together. The same
 * `semParametro` has to go to both functions.
 */
#include "records/comComissao.h"

#include "platform/db/Query.h"

namespace qrv::registros::comissao {

const QStringList& ColunasDaComissao() {
    static const QStringList colunas{
        "idVendaPreContrato", "idContrato", "idTipoVenda", "idFilial", "dtAdesao", "vlAdesao", "vlServico",
        "idServico", "idFuncionario", "idCargoNivel", "idUsuario", "idFuncionarioSuperior", "nnPontuacao",
        "QtdFaturaVencida", "idCarreira", "flVendaBalcao", "flVendedorRotativo", "idCargoNivelSupervisor",
        "idVendaJazigo", "idFuncionarioSucre", "idFuncionarioGecom", "flVendaADM", "idFuncionarioGerente",
        "flPremiaTaxaVendaAditivo"};
    return colunas;
}

std::vector<qrv::db::ParamSpec> ParametrosDaComissao(const QStringList& semParametro) {
    std::vector<qrv::db::ParamSpec> parametros;
    for (const QString& nome : ColunasDaComissao()) {
        // Names are compared without the "@", exactly as the column list spells them.
        if (semParametro.contains(nome)) continue;
        // Integer is what remains when no prefix matches, as for nnPontuacao and QtdFaturaVencida.
        qrv::db::ParamType tipo = qrv::db::ParamType::Integer;
        if (nome.startsWith(QLatin1String("dt"))) tipo = qrv::db::ParamType::DateTime;
        else if (nome.startsWith(QLatin1String("vl"))) tipo = qrv::db::ParamType::Money;
        else if (nome.startsWith(QLatin1String("fl"))) tipo = qrv::db::ParamType::Boolean;
        parametros.push_back({QStringLiteral("@") + nome, tipo});
    }
    return parametros;
}

int InsereComissao(qrv::db::ProcCall& c, const QStringList& semParametro) {
    const QStringList& colunas = ColunasDaComissao();
    qrv::db::Query q(c.con);
    // The colon before %2 serves the first placeholder and the separator supplies the others:
    // columns a, b give VALUES (:a, :b, GETDATE()).
    q.setSql(QStringLiteral("INSERT INTO comComissao (%1, dtCadastro) VALUES (:%2, GETDATE()) RETURNING idComissao")
                 .arg(colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :"))));
    for (const QString& nome : colunas) {
        if (semParametro.contains(nome)) {
            // The placeholder is in the SQL for every column, so a skipped one still needs a
            // binding.
            q.bind(nome, QVariant());
            continue;
        }
        const QString p = QStringLiteral("@") + nome;
        QVariant valor = c.value(p);
        // A Null flag becomes 0 or 1 through flag(), except flPremiaTaxaVendaAditivo, which keeps
        // its Null; Null money also stays Null.
        if (nome.startsWith(QLatin1String("fl")) && (!valor.isNull() || nome != QLatin1String("flPremiaTaxaVendaAditivo")))
            valor = c.flag(p) ? 1 : 0;
        else if (nome.startsWith(QLatin1String("vl")) && !valor.isNull())
            valor = QVariant::fromValue(c.money(p));
        q.bind(nome, valor);
    }
    q.open();
    return q.asInteger(QStringLiteral("idComissao"));
}

}  // namespace qrv::registros::comissao
