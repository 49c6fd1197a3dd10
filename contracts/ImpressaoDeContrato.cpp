#include "contracts/ImpressaoDeContrato.h"

#include "records/tbgFilial.h"
#include "platform/core/Extenso.h"
#include "platform/db/Query.h"
#include "registers/ModeloDeContrato.h"

namespace qrv::contratos {

using qrv::db::Query;
using qrv::filiais::TituloDaFilial;

namespace {

// The membership fee of branch 149, paid as an invoice of its own.
const Money kTaxaDeAdesao = Money::fromInt(250);

const QString kPreventivo = QStringLiteral("Jazigo Preventivo");
const QString kImediato = QStringLiteral("Jazigo Imediato");

// 3000,00: two decimals, no thousands separator.
QString valorDaDescricao(Money v) { return v.toPtBr(2, false); }

}  // namespace

QString TipoJazigoDoContrato(qrv::db::Connection& con, int idContrato) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT I.idTipoItem, I.flPreventivo, T.nmTipoItem FROM qrvVenda V "
                            "JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem "
                            "JOIN qrvTipoItem T ON T.idTipoItem = I.idTipoItem "
                            "WHERE I.flJazigo = 1 AND V.idContrato = :c ORDER BY V.idVenda, IV.idItemVenda LIMIT 1"));
    q.bind(QStringLiteral("c"), idContrato).open();
    if (q.isEmpty()) return QStringLiteral("Não Definido");
    const int tipo = q.asInteger(QStringLiteral("idTipoItem"));
    if (tipo == 5 || tipo == 6 || tipo == 7) return q.asString(QStringLiteral("nmTipoItem")).trimmed();
    return q.asFlag(QStringLiteral("flPreventivo")) ? kPreventivo : kImediato;
}

QString ColunaDoArquivoDoContrato(int idFilial, int idPlano, const QString& tipoJazigo, OrigemDoContrato origem) {
    const QString url = QStringLiteral("urlContrato");
    const QString url2 = QStringLiteral("urlContrato2");
    if (idFilial == filiais::kOstrevia) {
        if (tipoJazigo == kPreventivo)
            return origem == OrigemDoContrato::Aberto && (idPlano == 9 || idPlano == 14) ? url2 : url;
        if (tipoJazigo == kImediato) return url2;
        return {};
    }
    if (idFilial == filiais::kVertical) return tipoJazigo == QStringLiteral("Gaveta Vertical Locação") ? url2 : url;
    return url;
}

QString ArquivoDoContrato(qrv::db::Connection& con, int idFilial, int idPlano, const QString& tipoJazigo,
                          OrigemDoContrato origem) {
    const QString coluna = ColunaDoArquivoDoContrato(idFilial, idPlano, tipoJazigo, origem);
    if (coluna.isEmpty()) return {};
    Query q(con);
    // The column is one of the two names above, never typed text.
    q.setSql(QStringLiteral("SELECT ") + coluna + QStringLiteral(" AS url FROM qrvPlanoManutencao WHERE idPlanoManutencao = :p"));
    q.bind(QStringLiteral("p"), idPlano).open();
    return q.isEmpty() ? QString() : qrv::registers::NomeDoModelo(q.asString(QStringLiteral("url")));
}

ValoresDoContrato CarregaValores(qrv::db::Connection& con, int idContrato, int idFilial, int idPlano) {
    ValoresDoContrato v;
    Query q(con);
    q.setSql(QStringLiteral("SELECT SUM(F.vlFatura) AS Valor, COUNT(F.idFatura) AS Qtd, F.vlFatura "
                            "FROM qrvVenda V JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda "
                            "JOIN cntFatura F ON F.idFatura = FV.idFatura JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda "
                            "JOIN qrvItem I ON I.idItem = IV.idItem "
                            "WHERE I.flJazigo = 1 AND F.flExcluida = 0 AND V.idContrato = :c "
                            "GROUP BY F.vlFatura ORDER BY Qtd, F.vlFatura"));
    q.bind(QStringLiteral("c"), idContrato).open();
    const bool aVista = q.recordCount() < 2 && (q.isEmpty() || q.asInteger(QStringLiteral("Qtd")) < 2);
    v.parcelamento = aVista ? QStringLiteral("À Vista ") : QStringLiteral("Parcelado Em ");
    for (; !q.eof(); q.next()) {
        const Money valor = q.asMoney(QStringLiteral("Valor"));
        const Money fatura = q.asMoney(QStringLiteral("vlFatura"));
        v.total += valor;
        if (idFilial == filiais::kCalventa) {
            if (valor == kTaxaDeAdesao) v.taxa = kTaxaDeAdesao;
            if (valor <= kTaxaDeAdesao) continue;
            v.vlTotal = fatura;
        }
        v.parcelamento += aVista ? valorDaDescricao(fatura) + QStringLiteral(" E ")
                                 : QString::number(q.asInteger(QStringLiteral("Qtd"))) + QStringLiteral(" x de ") +
                                       valorDaDescricao(fatura) + QStringLiteral(" E ");
    }
    if (idFilial != filiais::kCalventa) {
        Query plano(con);
        plano.setSql(QStringLiteral("SELECT vlParcela FROM qrvPlanoManutencao WHERE idPlanoManutencao = :p"));
        plano.bind(QStringLiteral("p"), idPlano).open();
        v.taxa = plano.isEmpty() ? Money() : plano.asMoney(QStringLiteral("vlParcela"));
        v.vlTotal = v.total;
    }
    if (v.parcelamento.endsWith(QLatin1String(" E "))) v.parcelamento.chop(3);
    return v;
}

QList<int> PaginasDoAnexo(int idFilial) {
    if (idFilial == filiais::kVertical) return {7, 8};
    if (idFilial == filiais::kAnexoSeis) return {6, 7};
    if (idFilial == filiais::kOstrevia) return {};
    return {4, 5};
}

DadosDoDocumento MontaContrato(qrv::db::Connection& con, int idContrato, int idFilial, const ValoresDoContrato& valores,
                               const QString& totalExtenso, const QString& taxaExtenso) {
    Query q(con);
    q.setSql(QStringLiteral(
        "SELECT C.idContrato, C.cdContrato, C.idPlanoManutencao, C.cdContratoAntigo, CC.cdContrato AS ContratoPlano, "
        "C.dtAquisicaoJazigo, C.dtDefinicaoJazigo, F.nmFilial, P.nmPessoa, "
        "COALESCE(formatarCNPJ(PJ.cdCNPJ), formatarCPF(PF.cdCPF), '') AS cdCPF, PF.cdRG, "
        "ECC.nmLogradouro, C.nnEndereco, ECC.nmBairro, ECC.nmCidade, ECC.nmEstado, ECC.sgEstado, ECC.cdCEP, "
        "P.cdTelefones, COALESCE(formatarCelular(P.cdFoneSMS), '') AS cdFoneSMS, PR.nmProfissao, J.cdJazigo, J.cdSetor, "
        "J.cdQuadra, LO.nmLocal, EC.dsEstadoCivil, EF.nmCidade AS cidadeDaFilial, EF.sgEstado AS ufFilial, P.flPessoaFisica, "
        "(SELECT S.vlServico FROM cntServicoContrato SC JOIN cntServico S ON S.idServico = SC.idServico "
        " WHERE SC.idContrato = CC.idContrato AND S.flQuorvanel = 1 ORDER BY SC.idServicoContrato LIMIT 1) AS vlMensalidade "
        "FROM qrvContrato C LEFT JOIN vwJazigo J ON J.idJazigo = C.idJazigo "
        "LEFT JOIN cntContrato CC ON CC.idContrato = C.idContratoPlano LEFT JOIN qrvLocal LO ON LO.idLocal = J.idLocal "
        "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = C.idPessoa "
        "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = C.idPessoa "
        "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PF.idEstadoCivil "
        "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PF.idProfissao "
        "JOIN tbgFilial F ON F.idFilial = C.idFilial LEFT JOIN vwEndereco EF ON EF.idLogradouro = F.idLogradouro "
        "LEFT JOIN vwEndereco ECC ON ECC.idLogradouro = C.idLogradouro WHERE C.idContrato = :c"));
    q.bind(QStringLiteral("c"), idContrato).open();
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(QStringList{
        "idContrato", "cdContrato", "idPlanoManutencao", "cdContratoAntigo", "ContratoPlano", "dtAquisicaoJazigo",
        "dtDefinicaoJazigo", "nmFilial", "nmPessoa", "cdCPF", "cdRG", "nmLogradouro", "nnEndereco", "nmBairro", "nmCidade",
        "nmEstado", "sgEstado", "cdCEP", "cdTelefones", "cdFoneSMS", "nmProfissao", "cdJazigo", "cdSetor", "cdQuadra",
        "nmLocal", "dsEstadoCivil", "nmCidadeFilial", "flPessoaFisica", "vlTotalExtenso", "vlTaxaAnexo",
        "vlTaxaExtensoAnexo", "pagamento", "pagamentoValor", "ExtParcela", "vlMensalidade", "vlMensalidadeExtenso",
        "Titulo", "idFilial"});
    const auto data = [&q](const char* c) {
        const QDate d = q.asDate(QLatin1String(c));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    for (; !q.eof(); q.next()) {
        QString taxa;
        QString taxaPorExtenso;
        if (idFilial == filiais::kCalventa) {
            if (valores.taxa > Money()) {
                taxa = QStringLiteral(" E taxa de adesão de R$ ") + valores.taxa.toPtBr();
                taxaPorExtenso = QStringLiteral("( ") + taxaExtenso + QStringLiteral(" )");
            }
        } else {
            taxa = valores.taxa.toPtBr();
            taxaPorExtenso = taxaExtenso;
        }
        QVariantList linha;
        linha << q.asInteger(QStringLiteral("idContrato")) << q.asString(QStringLiteral("cdContrato")).trimmed()
              << q.asInteger(QStringLiteral("idPlanoManutencao")) << q.asString(QStringLiteral("cdContratoAntigo")).trimmed()
              << q.asString(QStringLiteral("ContratoPlano")).trimmed() << data("dtAquisicaoJazigo")
              << data("dtDefinicaoJazigo");
        for (const char* c : {"nmFilial", "nmPessoa", "cdCPF", "cdRG", "nmLogradouro", "nnEndereco", "nmBairro", "nmCidade",
                              "nmEstado", "sgEstado", "cdCEP", "cdTelefones", "cdFoneSMS", "nmProfissao", "cdJazigo",
                              "cdSetor", "cdQuadra", "nmLocal", "dsEstadoCivil"})
            linha << q.asString(QLatin1String(c)).trimmed();
        const bool temServico = !q.isNull(QStringLiteral("vlMensalidade"));
        const Money mensalidade = q.asMoney(QStringLiteral("vlMensalidade"));
        linha << q.asString(QStringLiteral("cidadeDaFilial")).trimmed() + QStringLiteral(" - ") +
                     q.asString(QStringLiteral("ufFilial")).trimmed()
              << q.asInteger(QStringLiteral("flPessoaFisica")) << totalExtenso << taxa << taxaPorExtenso
              << valores.parcelamento << valores.total.toPtBr() << valorPorExtenso(valores.vlTotal)
              << (temServico ? QVariant(mensalidade.toPtBr()) : QVariant())
              << (temServico ? QVariant(valorPorExtenso(mensalidade)) : QVariant()) << TituloDaFilial(idFilial) << idFilial;
        dados->addRow(linha);
    }
    return dados;
}

}  // namespace qrv::contratos
