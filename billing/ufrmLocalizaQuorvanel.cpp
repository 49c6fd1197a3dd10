/*
 * Runs a search dialog that finds a contract or a sale by contract number, holder's name or sale
 * code. The checked radio button decides which entries the search combo offers and which statement
 * Montaqry builds in qry, the query inherited from the base window. The combo is brought in line
 * with the kind when the form is shown and whenever another button is checked, so a search reads a
 * criterion that fits its statement. A null rbManutencao is the mark, read by the other methods,
 * that two kinds remain.
 */
#include "billing/ufrmLocalizaQuorvanel.h"

#include "ui_ufrmLocalizaQuorvanel.h"

#include "app/Local.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "records/tbgPessoa.h"

#include <QRadioButton>

QRV_REGISTRA_JANELA(TfrmLocalizaQuorvanel)

namespace {
// Used both to add the combo entry and to recognise it in Montaqry, so the two cannot drift apart.
const QString kCodVenda = QStringLiteral("Cod. Venda");
}

TfrmLocalizaQuorvanel::TfrmLocalizaQuorvanel(QWidget* parent)
    : TfrmLocalizaNaConsulta(parent), ui(std::make_unique<Ui::TfrmLocalizaQuorvanel>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    rgQuorvanel = ui->rgQuorvanel;
    btnLocaliza = ui->btnLocaliza;
    Liga(ui->CmbLocalizaPor, ui->EdtTextoLocaliza, ui->dbg);
    // A change of choice toggles two buttons, the one left and the one taken; the test of the flag
    // makes the combo update run once, for the button taken.
    for (QRadioButton* b : qrv::ui::opcoesDoGrupo(*rgQuorvanel))
        connect(b, &QRadioButton::toggled, this, qrv::guarded([this](bool marcado) {
                    if (marcado) rgQuorvanelClick();
                }));
    connect(btnLocaliza, &QPushButton::clicked, this, qrv::guarded([this] { Montaqry(); }));
}

// Defaulted here, where the Ui class is complete, because the unique_ptr in the header sees just
// its forward declaration.
TfrmLocalizaQuorvanel::~TfrmLocalizaQuorvanel() = default;

void TfrmLocalizaQuorvanel::FormShow() {
    TfrmLocalizaNaConsulta::FormShow();
    // A button already checked by setupUi sent no signal to the connections made after it, so the
    // starting kind is applied here.
    rgQuorvanelClick();
}

void TfrmLocalizaQuorvanel::RemoveManutencao() {
    delete ui->rbManutencao;
    // The pointer must become null right after the delete: TipoEscolhido and Montaqry test it. It
    // also has to happen before setChecked, whose signal can lead back to TipoEscolhido.
    ui->rbManutencao = nullptr;
    ui->rbJazigo->setChecked(true);
}

TfrmLocalizaQuorvanel::Tipo TfrmLocalizaQuorvanel::TipoEscolhido() const {
    if (ui->rbManutencao && ui->rbManutencao->isChecked()) return Manutencao;
    // Jazigo is also the answer when no button is checked.
    return ui->rbVenda->isChecked() ? Venda : Jazigo;
}

void TfrmLocalizaQuorvanel::rgQuorvanelClick() {
    // "Cod. Venda" is offered for the sales only.
    const bool temCodVenda = cmbLocalizaPor->count() == 3;
    // The contract statement has no sale table V, so the sale code must not stay selectable for
    // this kind. The choice is read before the removal, since removing the current entry makes the
    // combo move to another one.
    if (TipoEscolhido() == Manutencao) {
        // With "Cod. Venda" chosen, no entry stays chosen (a search then lists every contract).
        const bool eraCodVenda = cmbLocalizaPor->currentIndex() == 2;
        if (temCodVenda) cmbLocalizaPor->removeItem(2);
        if (eraCodVenda) cmbLocalizaPor->setCurrentIndex(-1);
    } else if (!temCodVenda) {
        cmbLocalizaPor->addItem(kCodVenda);
    }
}

void TfrmLocalizaQuorvanel::Montaqry() {
    const Tipo tipo = TipoEscolhido();
    const bool tresTipos = ui->rbManutencao != nullptr;
    const QString texto = EdtLocaliza->text().trimmed();
    qry.clear();
    if (tipo == Manutencao) {
        // The "WHERE 1 = 1" lets each later condition start with AND. A contract without a payment
        // status stays in the list through the left join and reads flPermiteAcordoQuorvanel as 1.
        qry.add(QStringLiteral(
            "SELECT C.cdContrato AS Contrato, P.nmPessoa AS Pessoa, C.idContrato, 0 AS idVenda, "
            "COALESCE(S.flPermiteAcordoQuorvanel, 1) AS flPermiteAcordoQuorvanel "
            "FROM qrvContrato C INNER JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
            "LEFT JOIN cntStatusAdimplencia S ON S.idStatusAdimplencia = C.idStatusAdimplencia WHERE 1 = 1"));
    } else {
        // With three kinds offered, "Jazigo" and "Venda" both read all of qrvVenda; with two,
        // "Jazigo" reads its own view and "Venda" gets the NOT EXISTS condition below.
        const QString origem = !tresTipos && tipo == Jazigo ? QStringLiteral("vwqrvVendaJazigo") : QStringLiteral("qrvVenda");
        qry.add(QStringLiteral(
                    "SELECT C.cdContrato AS Contrato, P.nmPessoa AS Pessoa, V.cdVenda AS Venda, "
                    "COALESCE(C.idContrato, 0) AS idContrato, V.idVenda, "
                    "COALESCE(S.flPermiteAcordoQuorvanel, 1) AS flPermiteAcordoQuorvanel "
                    "FROM %1 V INNER JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
                    "LEFT JOIN cntStatusAdimplencia S ON S.idStatusAdimplencia = V.idStatusAdimplencia "
                    "LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato WHERE 1 = 1")
                    .arg(origem));
        // The product sales: no item of the sale is a plot.
        if (!tresTipos && tipo == Venda)
            qry.add(QStringLiteral("AND NOT EXISTS (SELECT 1 FROM qrvItemVenda IV INNER JOIN qrvItem I ON I.idItem = IV.idItem "
                                   "WHERE IV.idVenda = V.idVenda AND I.flJazigo = 1)"));
    }
    const QString busca = cmbLocalizaPor->currentText();
    if (busca == QLatin1String("Contrato")) {
        // Text that yields no number is searched as -1 instead of dropping the condition, which
        // would list everything. Sales without a contract have a null C.cdContrato and drop out of
        // this search.
        qry.add(QStringLiteral("AND C.cdContrato = :numero")).bind(QStringLiteral("numero"), NumeroDigitado().value_or(-1));
    } else if (busca == QLatin1String("Titular")) {
        if (!texto.isEmpty())
            qry.add(QStringLiteral("AND ") + qrv::db::nameCondition(qry, qrv::db::NameColumn(qrv::registros::pessoas::kNomeDaPessoa, "P"),
                                                                    qrv::db::NameMatch::StartsWith, texto,
                                                                    QStringLiteral("nome")));
    } else if (busca == kCodVenda) {
        // The code is compared as text from its start: "12" finds 12, 120 and 1234. An empty text
        // becomes "%", which lists every sale that has a code.
        qry.add(QStringLiteral("AND CAST(V.cdVenda AS VARCHAR(20)) LIKE :venda")).bind(QStringLiteral("venda"), texto + QLatin1Char('%'));
    }
    qry.add(QStringLiteral("ORDER BY %1, %2")
                .arg(tipo == Manutencao ? QStringLiteral("C.cdContrato") : QStringLiteral("V.cdVenda"),
                     qrv::db::nameOrder(QStringLiteral("P.nmPessoa"))));
    objLocal->SalvaTextoSQL(qry, QStringLiteral("LocalizaQuorvanel.sql"));
    qry.open();
    std::vector<Coluna> colunas{{"Contrato", QStringLiteral("Contrato"), 65}, {"Pessoa", QStringLiteral("Pessoa"), 200}};
    // The contract statement returns no Venda column, so the grid asks for it just for sales.
    if (tipo != Manutencao) colunas.push_back({"Venda", QStringLiteral("Venda"), 60});
    MostraResultado(colunas, QStringLiteral("Nenhuma Registro foi localizado!"));
}
