/*
 * Fills the shared slip window for the yearly booklets of one contract. The contract picked in the
 * base window arrives at CarregaEscolhido, which loads the header and then the booklet combo; the
 * clerk's choice in that combo lists the booklet's open installments through ConsultaDasParcelas.
 * idContrato carries the contract from the header to the combo and the combo's key carries the
 * booklet to the list, so the steps depend on that order. The payer, branch and bank read with the
 * header go to the base window through MostraPagador.
 */
#include "banking/ufrmImpBoletoQuorvanelManutencao.h"

#include "ui_ufrmImpBoletoQuorvanelManutencao.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "records/cntFatura.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmImpBoletoQuorvanelManutencao)

namespace {

// The values are matched to the fields of DiferencasDoBoleto by position, so a field added there
// needs its value at the same place here. The base window keeps a reference to this table, not a
// copy: it has to outlive the windows, as a constant at namespace scope does.
const qrv::boleto::DiferencasDoBoleto kDiferencasDaManutencao{
    "Imprimir Boleto de Manutenção do Quorvanel",
    "TfrmLocalizaContratoQuorvanel",
    "Localizar Contrato",
    qrv::boleto::OrigemDoBoleto::Manutencao,
    qrv::boleto::DonoDoDocumento::Titular,
    "É necessário definir a Filial deste contrato para gerar boletos bancários.",
    "Boletos gerados.",
    {QStringLiteral("PDF"), QStringLiteral("RTF"), QStringLiteral("JPEG")},
};

QString DataDoContrato(const qrv::db::Query& q, const char* campo) {
    return q.asDate(QLatin1String(campo)).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

TfrmImpBoletoQuorvanelManutencao::TfrmImpBoletoQuorvanelManutencao(QWidget* parent)
    : TfrmImpBoletoQuorvanel(kDiferencasDaManutencao, parent),
      uiCabecalho(std::make_unique<Ui::FormCabecalhoManutencao>()) {
    // Cabecalho() belongs to the base part, already built at this point; the pointers below are
    // valid only after setupUi has created the widgets.
    uiCabecalho->setupUi(Cabecalho());
    edtContrato = uiCabecalho->edtContrato;
    cbbCarnes = uiCabecalho->cbbCarnes;
    cbbCarnes->setMinimumWidth(140);
    LigaCabecalho();
    // Choosing a booklet lists it with no row ticked; "Selecione um carnê" empties the list.
    connect(cbbCarnes, &QComboBox::activated, this, qrv::guarded([this] {
                // The activated signal comes from the clerk's choice and not from filling the
                // combo in code, so MontaCarnes lists nothing by itself.
                if (CbbChave(cbbCarnes) > 0)
                    MontaParcelas({});
                else
                    lsvParcelas->clear();
            }));
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TfrmImpBoletoQuorvanelManutencao::~TfrmImpBoletoQuorvanelManutencao() = default;

void TfrmImpBoletoQuorvanelManutencao::CarregaEscolhido(qint64 chave) {
    // If the contract is not found, idContrato keeps its former value and the next step loads the
    // booklets of the contract still shown. The list is emptied in both cases, since the refilled
    // combo has no booklet chosen yet.
    MontaContrato(static_cast<int>(chave));
    MontaCarnes();
    lsvParcelas->clear();
    cbbCarnes->setFocus();
}

void TfrmImpBoletoQuorvanelManutencao::MontaContrato(int Contrato) {
    qrv::db::Query q(DM->ADOConnection1);
    // The inner joins make holder, branch, status, maintenance plan and address mandatory: without
    // one of them no row comes back, which is why the message below names these five. The plan's
    // contract and the plot are optional. A contract bank that is null or 0 gives way to the
    // branch's: 0 on the contract and 7 on the branch yield 7. cdCPF carries the CNPJ when the
    // holder is not a natural person.
    q.setSql(QStringLiteral(
        "SELECT C.idContrato, C.cdContrato, C.cdContratoAntigo, CP.cdContrato AS cdContratoPlano, P.flPessoaFisica,\n"
        "  P.nmPessoa, CASE WHEN P.flPessoaFisica = 1 THEN PF.cdCPF ELSE PJ.cdCNPJ END AS cdCPF, FI.idFilial, FI.idEmpresa, FI.nmFilial, S.nmStatus, PM.nmPlanoManutencao,\n"
        "  C.dtAquisicaoJazigo, C.dtDefinicaoJazigo, C.idLogradouro, C.nnEndereco, E.cdCEP,\n"
        "  CASE WHEN COALESCE(C.idBanco, 0) > 0 THEN C.idBanco ELSE FI.idBanco END AS idBanco,\n"
        "  'J ' || J.cdJazigo || '  Q ' || J.cdQuadra || '  S ' || J.cdSetor AS dsJazigo\n"
        "FROM qrvContrato C\n"
        "  LEFT JOIN cntContrato CP ON CP.idContrato = C.idContratoPlano\n"
        "  INNER JOIN tbgPessoa P ON P.idPessoa = C.idPessoa\n"
        "  LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa\n"
        "  LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa\n"
        "  INNER JOIN tbgFilial FI ON FI.idFilial = C.idFilial\n"
        "  INNER JOIN qrvStatus S ON S.idStatus = C.idStatus\n"
        "  INNER JOIN qrvPlanoManutencao PM ON PM.idPlanoManutencao = C.idPlanoManutencao\n"
        "  INNER JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro\n"
        "  LEFT JOIN vwJazigo J ON J.idContrato = C.idContrato AND J.flEmEmprestimo = 0\n"
        "WHERE C.idContrato = :contrato"));
    q.bind(QStringLiteral("contrato"), Contrato).open();
    // Tested before the first assignment, so a failed load cannot leave half of one contract and
    // half of another on screen.
    if (q.isEmpty()) {
        MSG_OK(QStringLiteral("Não foi possível carregar o contrato escolhido: confira o titular, a filial, o "
                              "status, o plano de manutenção e o endereço no Cadastro de Contrato."),
               true);
        return;
    }
    idContrato = q.asInteger(QStringLiteral("idContrato"));
    edtContrato->setText(q.asString(QStringLiteral("cdContrato")).trimmed());
    MostraPagador(q);
    uiCabecalho->edtStatus->setText(q.asString(QStringLiteral("nmStatus")).trimmed());
    uiCabecalho->edtPlanoManutencao->setText(q.asString(QStringLiteral("nmPlanoManutencao")).trimmed());
    uiCabecalho->edtJazigo->setText(q.asString(QStringLiteral("dsJazigo")).trimmed());
    uiCabecalho->edtAquisicaoJazigo->setText(DataDoContrato(q, "dtAquisicaoJazigo"));
    uiCabecalho->edtDefinicaoJazigo->setText(DataDoContrato(q, "dtDefinicaoJazigo"));
}

void TfrmImpBoletoQuorvanelManutencao::MontaCarnes() {
    // The year is what the clerk reads, but the key is idCarne, so two booklets of the same year
    // stay separate items.
    MontaCbbDaConsulta(cbbCarnes,
                       QStringLiteral("SELECT idCarne, nnAnoCompetencia FROM qrvCarne WHERE idContrato = :contrato "
                                      "ORDER BY nnAnoCompetencia, idCarne"),
                       QStringLiteral("idCarne"), QStringLiteral("nnAnoCompetencia"), QStringLiteral("Selecione um carnê"),
                       0, {{QStringLiteral("contrato"), idContrato}});
}

std::unique_ptr<qrv::db::Query> TfrmImpBoletoQuorvanelManutencao::ConsultaDasParcelas() const {
    const int carne = CbbChave(cbbCarnes);
    // No booklet chosen: the null result tells the base window there is nothing to list.
    if (carne <= 0) return nullptr;
    auto q = std::make_unique<qrv::db::Query>(DM->ADOConnection1);
    // The left join keeps installments that have no slip yet, with the slip columns null. idFatura
    // settles equal due dates, so the order is fixed; MontaParcelas ticks rows again by their
    // position.
    q->setSql(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.vlFatura, F.dtVencimento, U.idBoleto, U.nnNossoNumero, "
                             "U.BancoBoleto, U.flRegistroInacabado\n"
                             "FROM vwFaturaComAcordoQuorvanel F\n"
                             "  LEFT JOIN vwUltimoBoletoUnificado U ON U.idFatura = F.idFatura\n"
                             "WHERE F.idCarne = :carne AND ") +
              qrv::registros::faturas::FaturaAberta(QStringLiteral("F")) + QStringLiteral("\nORDER BY F.dtVencimento, F.idFatura"));
    q->bind(QStringLiteral("carne"), carne).open();
    return q;
}
