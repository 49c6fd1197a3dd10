/*
 * Gathers what a contract print needs from the database: the plot type picks the layout column,
 * the column gives the file name, and the sale's invoices give the amounts and the payment
 * sentence. The steps pass plain values instead of sharing state. The text from
 * TipoJazigoDoContrato feeds the layout choice, and the result of CarregaValores goes into
 * MontaContrato together with the worded amounts supplied by the caller. MontaContrato then turns
 * them into a data set of one row, or of none when the contract cannot be printed.
 */
#include "contracts/ImpressaoDeContrato.h"

#include "records/ContratoComTitular.h"
#include "records/cntFatura.h"
#include "records/tbgFilial.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/Extenso.h"
#include "platform/db/Query.h"
#include "registers/ModeloDeContrato.h"

using qrv::registros::contratos::EnderecoImpresso;
using qrv::registros::contratos::LeContratoComTitular;
using qrv::registros::contratos::TitularImpresso;

namespace qrv::contratos {

using qrv::db::Query;
using qrv::registros::filiais::TituloDaFilial;

namespace {

// The membership fee of branch 149, paid as an invoice of its own.
const Money kTaxaDeAdesao = Money::fromInt(250);

// ColunaDoArquivoDoContrato compares the plot type with these exact texts, so the wording also
// decides the layout. The contract list's SQL spells the same two names on its own and has to
// change along with them.
const QString kPreventivo = QStringLiteral("Jazigo Preventivo");
const QString kImediato = QStringLiteral("Jazigo Imediato");

// 3000,00: two decimals, no thousands separator.
QString valorDaDescricao(Money v) { return v.toPtBr(2, false); }

}  // namespace

// The first plot item is the one with the lowest sale key, then the lowest item key; sale dates
// play no part. A contract with several plot sales therefore keeps the type of its earliest key.
QString TipoJazigoDoContrato(qrv::db::Connection& con, int idContrato) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT I.idTipoItem, I.flPreventivo, T.nmTipoItem FROM qrvVenda V "
                            "JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem "
                            "JOIN qrvTipoItem T ON T.idTipoItem = I.idTipoItem "
                            "WHERE I.flJazigo = 1 AND V.idContrato = :c ORDER BY V.idVenda, IV.idItemVenda LIMIT 1"));
    q.bind(QStringLiteral("c"), idContrato).open();
    if (q.isEmpty()) return QStringLiteral("Não Definido");
    const int tipo = q.asInteger(QStringLiteral("idTipoItem"));
    // These types print the name registered in qrvTipoItem, so renaming one there changes the text
    // that ColunaDoArquivoDoContrato receives.
    if (tipo == 5 || tipo == 6 || tipo == 7) return q.asString(QStringLiteral("nmTipoItem")).trimmed();
    return q.asFlag(QStringLiteral("flPreventivo")) ? kPreventivo : kImediato;
}

// Gives only a column name and reads nothing. The plan and the origin matter for a single case,
// the preventive plot of kOstrevia; elsewhere the branch and the plot type decide.
QString ColunaDoArquivoDoContrato(int idFilial, int idPlano, const QString& tipoJazigo, OrigemDoContrato origem) {
    const QString url = QStringLiteral("urlContrato");
    const QString url2 = QStringLiteral("urlContrato2");
    if (idFilial == registros::filiais::kOstrevia) {
        // Plan 9 opened from the caller takes urlContrato2, while the same plan reached through
        // OutroContrato takes urlContrato, as does a plan other than 9 and 14.
        if (tipoJazigo == kPreventivo)
            return origem == OrigemDoContrato::Aberto && (idPlano == 9 || idPlano == 14) ? url2 : url;
        if (tipoJazigo == kImediato) return url2;
        // "Não Definido" and the named item types have no layout in this branch; the empty name
        // makes ArquivoDoContrato stop before it builds any SQL.
        return {};
    }
    // This text can only come from the registered type name, since the fixed names of
    // TipoJazigoDoContrato differ from it. The match is exact, accents and capitals included.
    if (idFilial == registros::filiais::kVertical) return tipoJazigo == QStringLiteral("Gaveta Vertical Locação") ? url2 : url;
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

// Each row is one distinct invoice amount, with its count and their sum. Rows come with the
// smallest count first, so groups of 1 x 50,00 and 12 x 100,00 read "Parcelado Em 1 x de 50,00 E
// 12 x de 100,00".
ValoresDoContrato CarregaValores(qrv::db::Connection& con, int idContrato, int idFilial, int idPlano) {
    ValoresDoContrato v;
    Query q(con);
    q.setSql(QStringLiteral("SELECT SUM(F.vlFatura) AS Valor, COUNT(F.idFatura) AS Qtd, F.vlFatura "
                            "FROM qrvVenda V JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda "
                            "JOIN cntFatura F ON F.idFatura = FV.idFatura JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda "
                            "JOIN qrvItem I ON I.idItem = IV.idItem "
                            "WHERE I.flJazigo = 1 AND V.idContrato = :c AND ") +
             qrv::registros::faturas::FaturaViva(QStringLiteral("F")) + QStringLiteral(" GROUP BY F.vlFatura ORDER BY Qtd, F.vlFatura"));
    q.bind(QStringLiteral("c"), idContrato).open();
    // Cash means at most one amount and at most one invoice of it. Two equal invoices form a
    // single row with Qtd 2 and count as instalments; no invoice at all also reads as cash.
    const bool aVista = q.recordCount() < 2 && (q.isEmpty() || q.asInteger(QStringLiteral("Qtd")) < 2);
    v.parcelamento = aVista ? QStringLiteral("À Vista ") : QStringLiteral("Parcelado Em ");
    for (; !q.eof(); q.next()) {
        const Money valor = q.asMoney(QStringLiteral("Valor"));
        const Money fatura = q.asMoney(QStringLiteral("vlFatura"));
        v.total += valor;
        if (idFilial == registros::filiais::kCalventa) {
            // The fee is recognised by the sum of its group. With 1 x 250,00 and 10 x 300,00 the
            // total is 3250,00, taxa is 250,00, vlTotal is 300,00 and the text says only
            // "Parcelado Em 10 x de 300,00".
            if (valor == kTaxaDeAdesao) v.taxa = kTaxaDeAdesao;
            // Groups summing to the fee or less are already in the total but stay out of the
            // payment text and of vlTotal.
            if (valor <= kTaxaDeAdesao) continue;
            // Each later group overwrites this, so the amount left is that of the group with the
            // most invoices, or the higher amount on a tie.
            v.vlTotal = fatura;
        }
        v.parcelamento += aVista ? valorDaDescricao(fatura) + QStringLiteral(" E ")
                                 : QString::number(q.asInteger(QStringLiteral("Qtd"))) + QStringLiteral(" x de ") +
                                       valorDaDescricao(fatura) + QStringLiteral(" E ");
    }
    // The other branches take the fee from the plan, zero when the plan is not found, and write
    // out the whole sale instead of one instalment.
    if (idFilial != registros::filiais::kCalventa) {
        Query plano(con);
        plano.setSql(QStringLiteral("SELECT vlParcela FROM qrvPlanoManutencao WHERE idPlanoManutencao = :p"));
        plano.bind(QStringLiteral("p"), idPlano).open();
        v.taxa = plano.isEmpty() ? Money() : plano.asMoney(QStringLiteral("vlParcela"));
        v.vlTotal = v.total;
    }
    // Each group leaves a trailing " E " for the next one; the last has none to join. Without
    // groups the text does not end that way and is kept.
    if (v.parcelamento.endsWith(QLatin1String(" E "))) v.parcelamento.chop(3);
    return v;
}

// An empty list means that the branch hides no page.
QList<int> PaginasDoAnexo(int idFilial) {
    if (idFilial == registros::filiais::kVertical) return {7, 8};
    if (idFilial == registros::filiais::kAnexoSeis) return {6, 7};
    if (idFilial == registros::filiais::kOstrevia) return {};
    return {4, 5};
}

// The fee, the layout title and idFilial follow the branch passed in, while the printed branch
// name and city come from the contract's own branch.
DadosDoDocumento MontaContrato(qrv::db::Connection& con, int idContrato, int idFilial, const ValoresDoContrato& valores,
                               const QString& totalExtenso, const QString& taxaExtenso) {
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(QStringList{
        "idContrato", "cdContrato", "idPlanoManutencao", "cdContratoAntigo", "ContratoPlano", "dtAquisicaoJazigo",
        "dtDefinicaoJazigo", "nmFilial", "nmPessoa", "cdCPF", "cdRG", "nmLogradouro", "nnEndereco", "nmBairro", "nmCidade",
        "nmEstado", "sgEstado", "cdCEP", "cdTelefones", "cdFoneSMS", "nmProfissao", "cdJazigo", "cdSetor", "cdQuadra",
        "nmLocal", "dsEstadoCivil", "nmCidadeFilial", "flPessoaFisica", "vlTotalExtenso", "vlTaxaAnexo",
        "vlTaxaExtensoAnexo", "pagamento", "pagamentoValor", "ExtParcela", "vlMensalidade", "vlMensalidadeExtenso",
        "Titulo", "idFilial"});
    // The contract prints under its branch: a contract whose branch is not registered prints nothing.
    const auto c = LeContratoComTitular(con, idContrato);
    // The caller gets a data set with its columns and no rows, not a null pointer.
    if (!c || c->filial.idFilial == 0) return dados;
    const TitularImpresso& t = c->titular;
    const EnderecoImpresso& e = c->endereco;

    // The plan contract's number and its monthly fee (its first cemetery service), and the plot's place.
    Query plano(con);
    // The service is a subquery so that a plan contract without one still returns its row and its
    // number; only vlMensalidade comes back null.
    plano.setSql(QStringLiteral(
        "SELECT CC.cdContrato, (SELECT S.vlServico FROM cntServicoContrato SC JOIN cntServico S ON S.idServico = SC.idServico "
        " WHERE SC.idContrato = CC.idContrato AND S.flQuorvanel = 1 ORDER BY SC.idServicoContrato LIMIT 1) AS vlMensalidade "
        "FROM cntContrato CC WHERE CC.idContrato = :p"));
    plano.bind(QStringLiteral("p"), c->idContratoPlano).open();
    Query local(con);
    local.setSql(QStringLiteral("SELECT nmLocal FROM qrvLocal WHERE idLocal = :l"));
    local.bind(QStringLiteral("l"), c->idLocalDoJazigo).open();

    QString taxa;
    QString taxaPorExtenso;
    // Here the fee is a continuation of the payment sentence, so both pieces stay blank when there
    // is no fee. The other branches print the bare amount, even a zero.
    if (idFilial == registros::filiais::kCalventa) {
        if (valores.taxa > Money()) {
            taxa = QStringLiteral(" E taxa de adesão de R$ ") + valores.taxa.toPtBr();
            taxaPorExtenso = QStringLiteral("( ") + taxaExtenso + QStringLiteral(" )");
        }
    } else {
        taxa = valores.taxa.toPtBr();
        taxaPorExtenso = taxaExtenso;
    }
    const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    // Without a service both fee columns are null rather than "0,00", which would read as a real
    // monthly fee.
    const bool temServico = !plano.isEmpty() && !plano.isNull(QStringLiteral("vlMensalidade"));
    const Money mensalidade = temServico ? plano.asMoney(QStringLiteral("vlMensalidade")) : Money();
    QVariantList linha;
    // Values are matched to the column names by position alone: adding, removing or moving one
    // here needs the same change in the list at the top. The column cdCPF carries the CNPJ when
    // the holder has one.
    linha << c->idContrato << c->cdContrato << c->idPlanoManutencao << c->cdContratoAntigo
          << (plano.isEmpty() ? QString() : plano.asString(QStringLiteral("cdContrato")).trimmed())
          << data(c->dtAquisicaoJazigo) << data(c->dtDefinicaoJazigo) << c->filial.nmFilial << t.nmPessoa
          << (!t.cdCNPJ.isEmpty() ? formataCNPJ(t.cdCNPJ) : formataCPF(t.cdCPF)) << t.cdRG << e.logradouro << e.numero
          << e.bairro << e.cidade << e.estado << e.uf << e.cep << t.cdTelefones << formataCelular(t.cdFoneSMS)
          << t.nmProfissao << c->cdJazigo << c->cdSetor << c->cdQuadra
          << (local.isEmpty() ? QString() : local.asString(QStringLiteral("nmLocal")).trimmed()) << t.dsEstadoCivil
          << c->filial.endereco.cidade + QStringLiteral(" - ") + c->filial.endereco.uf << (t.flPessoaFisica ? 1 : 0)
          << totalExtenso << taxa << taxaPorExtenso << valores.parcelamento << valores.total.toPtBr()
          << valorPorExtenso(valores.vlTotal) << (temServico ? QVariant(mensalidade.toPtBr()) : QVariant())
          << (temServico ? QVariant(valorPorExtenso(mensalidade)) : QVariant()) << TituloDaFilial(idFilial) << idFilial;
    dados->addRow(linha);
    return dados;
}

}  // namespace qrv::contratos
