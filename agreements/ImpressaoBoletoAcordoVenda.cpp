/*
 * Collects the slips of a sale agreement into an in-memory data set and shows them in the print
 * preview. LinhasDoBoletoAcordoVenda runs the query and copies the rows, PreparaBoletoAcordoVenda
 * ties them to the layout, and ImprimeBoletoAcordoVenda joins both steps on DM's connection. The
 * first two take their connection or report from the caller, so other windows can build the same
 * print without opening this preview.
 */
#include "agreements/ImpressaoBoletoAcordoVenda.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "banking/ImpressaoDeBoleto.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"
#include "platform/report/Report.h"
#include "platform/report/preview/Printing.h"

namespace qrv::acordos {

std::shared_ptr<report::MemoryDataSet> LinhasDoBoletoAcordoVenda(db::Connection& con, int idAcordo) {
    db::Query q(con);
    // In SQL, joining a text with NULL gives NULL, hence the COALESCE around the optional parts: a
    // branch without a state still shows its name.
    q.add(QStringLiteral("SELECT B.*, FL.nmFilial || ' - ' || COALESCE(VW.sgEstado, '') AS nmFilialBoleto,"));
    q.add(QStringLiteral("       RTRIM(COALESCE(VW.nmLogradouro, '')) || ', ' || COALESCE(FL.nnEndereco, '') || ' - ' ||"));
    q.add(QStringLiteral("         RTRIM(COALESCE(VW.nmBairro, '')) AS dsEnderecoFilial,"));
    q.add(QStringLiteral("       FL.cdTelefones AS dsTelefoneFilial, I.imagem2 AS imagemEmpresa, E.nmRazaoSocial, E.nmPlano,"));
    q.add(QStringLiteral("       C.cdContrato, V.cdVenda, F.cdReferencia AS cdReferenciaFatura,"));
    // Dots are removed before measuring: 000.000.000-00 leaves 12 characters and counts as CPF,
    // while 14 bare digits or 00.000.000/0000-00, which leaves 16, count as CNPJ. A missing
    // document has length 0 and prints as CPF.
    q.add(QStringLiteral("       CASE WHEN LENGTH(REPLACE(COALESCE(B.cdCPFSacado, ''), '.', '')) < 14 THEN 'CPF' ELSE 'CNPJ' END AS TipoDoc"));
    q.add(QStringLiteral("FROM braBoleto B"));
    q.add(QStringLiteral("INNER JOIN cntFatura F ON F.idFatura = B.idFatura"));
    q.add(QStringLiteral("INNER JOIN qrvFaturaAcordo FV ON FV.idFatura = F.idFatura"));
    q.add(QStringLiteral("INNER JOIN qrvAcordo A ON A.idAcordo = FV.idAcordo"));
    // This inner join drops agreements without a sale, so a maintenance agreement yields no rows
    // here.
    q.add(QStringLiteral("INNER JOIN qrvVenda V ON V.idVenda = A.idVenda"));
    q.add(QStringLiteral("LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato"));
    // The contract's branch comes first and the sale's is the fallback. The joins from the
    // contract on are LEFT, so a missing company, logo or address does not remove the slip.
    q.add(QStringLiteral("LEFT JOIN tbgFilial FL ON FL.idFilial = COALESCE(C.idFilial, V.idFilial)"));
    q.add(QStringLiteral("LEFT JOIN tbgEmpresa E ON E.idEmpresa = FL.idEmpresa"));
    q.add(QStringLiteral("LEFT JOIN tbgImagem I ON I.idImagem = E.idImagemLogomarca"));
    q.add(QStringLiteral("LEFT JOIN vwEndereco VW ON VW.idLogradouro = FL.idLogradouro"));
    q.add(QStringLiteral("WHERE A.idAcordo = :a AND F.flExcluida = 0"));
    q.add(QStringLiteral("ORDER BY F.dtVencimento, B.idBoleto"));
    q.bind(QStringLiteral("a"), idAcordo).open();
    // The print's own names for the branch and the reference (braBoleto has neither).
    QStringList campos;
    // Names are collected in column order because the values below are added by position; a
    // renamed column must keep its place.
    for (int i = 0; i < q.fieldCount(); ++i) {
        QString nome = q.fieldName(i);
        if (nome.compare(QLatin1String("nmFilialBoleto"), Qt::CaseInsensitive) == 0) nome = QStringLiteral("nmFilial");
        if (nome.compare(QLatin1String("cdReferenciaFatura"), Qt::CaseInsensitive) == 0) nome = QStringLiteral("cdReferencia");
        campos << nome;
    }
    auto linhas = std::make_shared<report::MemoryDataSet>(campos);
    for (const auto& linha : q.rows()) {
        QVariantList valores;
        // Each value goes through the conversion of QueryDataSet, so the copied rows look to the
        // layout like rows read straight from a query.
        for (const QVariant& v : linha) valores << report::QueryDataSet::asReportValue(v);
        linhas->addRow(valores);
    }
    return linhas;
}

void PreparaBoletoAcordoVenda(report::Report& report, std::shared_ptr<report::MemoryDataSet> linhas,
                              const QString& aplicacao) {
    report.load(kLayoutBoletoAcordoVenda);
    report.setDataSet(kDadosBoletoAcordoVenda, std::move(linhas));
    report.setVariable(QStringLiteral("Aplicacao"), aplicacao);
}

bool ImprimeBoletoAcordoVenda(int idAcordo, QWidget* parent) {
    auto linhas = LinhasDoBoletoAcordoVenda(DM->ADOConnection1, idAcordo);
    // The count has to be taken before the rows are moved into the report.
    if (linhas->rowCount() == 0) {
        MSG_OK(QStringLiteral("Não há boletos gerados para este acordo."), false);
        return false;
    }
    report::Report r;
    PreparaBoletoAcordoVenda(r, std::move(linhas), boleto::AplicacaoDoBoleto());
    report::showPreview(r, parent);
    return true;
}

}  // namespace qrv::acordos
