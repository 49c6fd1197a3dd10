/*
 * Lists contracts of qrvContrato, searched by number, holder's name, plan contract number or old
 * number, for the caller to pick one. Montaqry does the whole search: it refuses blank text,
 * writes the columns and joins into qry, adds the WHERE that the search box's index calls for,
 * then the exclusion and the order, and shows the result. Values are bound while the text is being
 * built, so qry has to be cleared first and opened last. The caller sets Contrato before the
 * search for it to have an effect.
 */
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"

#include "ui_ufrmLocalizaContratoQuorv.h"

#include "app/Mensagens.h"
#include "records/tbgPessoa.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/NameSearch.h"

QRV_REGISTRA_JANELA(TfrmLocalizaContratoQuorv)

TfrmLocalizaContratoQuorv::TfrmLocalizaContratoQuorv(QWidget* parent)
    : TfrmLocalizaNaConsulta(parent), ui(std::make_unique<Ui::TfrmLocalizaContratoQuorv>()) {
    ui->setupUi(this);
    Liga(ui->cmbLocalizaPor, ui->EdtLocaliza, ui->dbg);
}

TfrmLocalizaContratoQuorv::~TfrmLocalizaContratoQuorv() = default;

void TfrmLocalizaContratoQuorv::Montaqry() {
    const QString texto = EdtLocaliza->text().trimmed();
    if (texto.isEmpty()) {
        MSG_OK(QStringLiteral("Digite a informação a ser pesquisada."), true);
        EdtLocaliza->setFocus();
        return;
    }
    qry.clear();
    // The Jazigo column is put together for display: codes 12, A and 3 read "Cód. Jazigo: 12
    // Setor: A Quadra: 3", and a contract without a plot reads "Não Definido".
    qry.add(QStringLiteral(
        "SELECT C.idContrato, C.cdContrato, C.idPessoa, C.idFilial, C.idLogradouro, C.idPlanoManutencao, J.idJazigo, "
        "C.nnEndereco, C.dsComplementoEndereco, P.flPessoaFisica, P.nmPessoa AS Titular, CA.cdContrato AS ContratoPlano, "
        "CASE WHEN J.idJazigo IS NULL THEN ' Não Definido ' ELSE 'Cód. Jazigo: ' || TRIM(J.cdJazigo) || ' Setor: ' || "
        "TRIM(S.cdSetor) || ' Quadra: ' || TRIM(Q.cdQuadra) END AS Jazigo, L.flLiberaEdicaoEvento"));
    // The LEFT JOINs keep contracts without a plan contract, a plot or a place; their columns come
    // back null.
    qry.add(QStringLiteral(
        "FROM qrvContrato C LEFT JOIN cntContrato CA ON C.idContratoPlano = CA.idContrato "
        "LEFT JOIN qrvJazigo J ON J.idContrato = C.idContrato LEFT JOIN qrvJazigoSetor S ON S.idSetor = J.idSetor "
        "LEFT JOIN qrvJazigoQuadra Q ON Q.idQuadra = J.idQuadra LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
        "LEFT JOIN qrvLocal L ON L.idLocal = C.idLocal"));
    // Contract numbers are whole numbers: any other text matches no contract.
    const auto numero = NumeroDigitado();
    switch (cmbLocalizaPor->currentIndex()) {
    case 1:
        qry.add(QStringLiteral("WHERE ") + qrv::db::nameCondition(qry, qrv::db::NameColumn(qrv::registros::pessoas::kNomeDaPessoa, "P"),
                                                                 qrv::db::NameMatch::StartsWith, texto, "texto"));
        break;
    case 2:
        qry.add(QStringLiteral("WHERE CA.cdContrato = :numero")).bind(QStringLiteral("numero"), numero.value_or(-1));
        break;
    // The old number is compared as text, so unlike the two numeric searches it can match letters.
    case 3: qry.add(QStringLiteral("WHERE C.cdContratoAntigo = :texto")).bind(QStringLiteral("texto"), texto); break;
    // Takes the first entry of the box and also an index of -1, when nothing is chosen.
    default: qry.add(QStringLiteral("WHERE C.cdContrato = :numero")).bind(QStringLiteral("numero"), numero.value_or(-1));
    }
    // Goes on from the WHERE that each case above has written, so a new case must write one too.
    // With Contrato at 0 nothing is left out.
    if (Contrato != 0) qry.add(QStringLiteral("AND C.idContrato <> :fora")).bind(QStringLiteral("fora"), Contrato);
    // Keeps the rows of a contract with several plots next to each other.
    qry.add(QStringLiteral("ORDER BY C.cdContrato"));
    qry.open();
    // The keys and the place's flag are read by the caller from qry; the clerk sees these four.
    MostraResultado({{"cdContrato", QStringLiteral("Cód. Contrato"), 80},
                     {"Titular", QStringLiteral("Titular"), 200},
                     {"ContratoPlano", QStringLiteral("Cód. Contrato Plano"), 90},
                     {"Jazigo", QStringLiteral("Jazigo"), 200}},
                    QStringLiteral("Nenhum Contrato foi localizado!"));
}
