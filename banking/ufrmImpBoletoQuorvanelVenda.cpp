/*
 * Fills the shared slip window for the installments of one sale. The sale picked in the base
 * window arrives at CarregaEscolhido, which loads the header and lists the open installments at
 * once, with no step in between. idVenda is the state shared by the methods: MontaVenda sets it,
 * and both the list and the discount query filter by it, so the header has to be loaded first. The
 * payer, branch and bank go to the base window through MostraPagador.
 */
#include "banking/ufrmImpBoletoQuorvanelVenda.h"

#include "ui_ufrmImpBoletoQuorvanelVenda.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/Query.h"
#include "records/cntFatura.h"

#include <QLineEdit>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmImpBoletoQuorvanelVenda)

namespace {

// Matched to the struct's fields by position and held by reference in the base window, so it must
// stay a constant that lives as long as the program.
const qrv::boleto::DiferencasDoBoleto kDiferencasDaVenda{
    "Imprimir Boleto de Venda do Quorvanel",
    "TfrmLocalizaVendaQuorvanel",
    "Localizar Venda",
    qrv::boleto::OrigemDoBoleto::Venda,
    qrv::boleto::DonoDoDocumento::Comprador,
    "É necessário definir a Filial desta Venda para gerar boletos bancários.",
    "Boletos Gerados.",
    {QStringLiteral("PDF"), QStringLiteral("JPEG")},
};

}  // namespace

TfrmImpBoletoQuorvanelVenda::TfrmImpBoletoQuorvanelVenda(QWidget* parent)
    : TfrmImpBoletoQuorvanel(kDiferencasDaVenda, parent), uiCabecalho(std::make_unique<Ui::FormCabecalhoVenda>()) {
    // The header's widgets exist only from here on, so edtCdVenda is taken after this call and
    // before the base window connects the header.
    uiCabecalho->setupUi(Cabecalho());
    edtCdVenda = uiCabecalho->edtCdVenda;
    LigaCabecalho();
}

// The Ui type is complete only in this file, and the unique_ptr needs it complete to delete the
// header.
TfrmImpBoletoQuorvanelVenda::~TfrmImpBoletoQuorvanelVenda() = default;

void TfrmImpBoletoQuorvanelVenda::CarregaEscolhido(qint64 chave) {
    // Must come before the list, which is read for idVenda. When the sale is not found, idVenda is
    // unchanged and the list shows the former sale again, in step with the header.
    MontaVenda(chave);
    MontaParcelas({});
    edtCdVenda->setFocus();
}

void TfrmImpBoletoQuorvanelVenda::MontaVenda(qint64 Venda) {
    qrv::db::Query q(DM->ADOConnection1);
    // The contract is left joined, so a sale without one still loads, with the contract columns
    // null; buyer and branch are mandatory. The bank is the sale's when above 0, else the
    // branch's: a null or 0 on the sale with 4 on the branch yields 4. The aliases are the names
    // MostraPagador reads, so renaming one breaks the payer's fields.
    q.setSql(QStringLiteral(
        "SELECT V.idVenda, V.cdVenda, V.dtVenda, FI.idFilial, FI.idEmpresa, FI.nmFilial, C.idContrato, C.cdContrato,\n"
        "  CP.cdContrato AS cdContratoPlano, P.flPessoaFisica, P.nmPessoa,\n"
        "  CASE WHEN P.flPessoaFisica = 1 THEN PF.cdCPF ELSE PJ.cdCNPJ END AS cdCPF,\n"
        "  COALESCE(V.idLogradouro, C.idLogradouro) AS idLogradouro, COALESCE(V.nnEndereco, C.nnEndereco) AS nnEndereco,\n"
        "  E.cdCEP, CASE WHEN COALESCE(V.idBanco, 0) > 0 THEN V.idBanco ELSE FI.idBanco END AS idBanco\n"
        "FROM qrvVenda V\n"
        "  LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato\n"
        "  LEFT JOIN cntContrato CP ON CP.idContrato = C.idContratoPlano\n"
        "  INNER JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra\n"
        "  LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa\n"
        "  LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa\n"
        "  INNER JOIN tbgFilial FI ON FI.idFilial = V.idFilial\n"
        "  INNER JOIN qrvStatus S ON S.idStatus = V.idStatus\n"
        "  INNER JOIN vwEndereco E ON E.idLogradouro = V.idLogradouro\n"
        "WHERE V.idVenda = :venda"));
    q.bind(QStringLiteral("venda"), Venda).open();
    // Leaving before idVenda is set keeps the header, the account and the list on one and the same
    // sale.
    if (q.isEmpty()) {
        MSG_OK(QStringLiteral("Não foi possível carregar a venda escolhida: confira o comprador, a filial e o "
                              "endereço no Cadastro da Venda."),
               true);
        return;
    }
    idVenda = q.asLargeInt(QStringLiteral("idVenda"));
    edtCdVenda->setText(q.asString(QStringLiteral("cdVenda")).trimmed());
    uiCabecalho->edtDtVenda->setText(q.asDate(QStringLiteral("dtVenda")).toString(QStringLiteral("dd/MM/yyyy")));
    uiCabecalho->edtContrato->setText(q.asString(QStringLiteral("cdContrato")).trimmed());
    MostraPagador(q);
}

std::unique_ptr<qrv::db::Query> TfrmImpBoletoQuorvanelVenda::ConsultaDasParcelas() const {
    // Before a first sale is loaded idVenda is 0, and null means that there is nothing to list.
    if (idVenda <= 0) return nullptr;
    auto q = std::make_unique<qrv::db::Query>(DM->ADOConnection1);
    // An invoice belongs to the sale through qrvFaturaVenda. One without a slip still appears,
    // thanks to the left join, with idBoleto null.
    q->setSql(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.vlFatura, F.dtVencimento, U.idBoleto, U.nnNossoNumero, "
                             "U.BancoBoleto, U.flRegistroInacabado\n"
                             "FROM qrvFaturaVenda FV\n"
                             "  INNER JOIN cntFatura F ON F.idFatura = FV.idFatura\n"
                             "  LEFT JOIN vwUltimoBoletoUnificado U ON U.idFatura = F.idFatura\n"
                             "WHERE FV.idVenda = :venda AND ") +
              qrv::registros::faturas::FaturaAberta(QStringLiteral("F")) + QStringLiteral("\nORDER BY F.dtVencimento, F.idFatura"));
    q->bind(QStringLiteral("venda"), idVenda).open();
    return q;
}

qrv::Money TfrmImpBoletoQuorvanelVenda::DescontoDosBoletos() const {
    qrv::db::Query q(DM->ADOConnection1);
    // MAX without GROUP BY returns one row even when no invoice matches, with a null value, hence
    // the isNull test instead of isEmpty. Discounts of 0, 5 and 8 give 8, and that single value
    // serves the sale's slips. The filter is FaturaViva and not the list's FaturaAberta, so the
    // two need not cover the same invoices.
    q.setSql(QStringLiteral("SELECT MAX(F.vlDesconto) AS vlDesconto FROM cntFatura F\n"
                            "  INNER JOIN qrvFaturaVenda FV ON FV.idFatura = F.idFatura\n"
                            "WHERE FV.idVenda = :venda AND F.vlDesconto > 0 AND ") +
             qrv::registros::faturas::FaturaViva(QStringLiteral("F")));
    q.bind(QStringLiteral("venda"), idVenda).open();
    return q.isNull(QStringLiteral("vlDesconto")) ? qrv::Money() : q.asMoney(QStringLiteral("vlDesconto"));
}
