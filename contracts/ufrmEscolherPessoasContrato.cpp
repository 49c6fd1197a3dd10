/*
 * Lists the people tied to a plan contract and, when there is one, the holder of a cemetery
 * contract, and returns the one picked. On show the plan contract's number is settled first, then
 * a single query loads everybody and the list is filled in the query's order. Acceptance by
 * button, double click or Enter ends in the same handler, which turns the list position back into
 * a query row. The list must therefore not be sorted or filtered apart from the query.
 */
#include "contracts/ufrmEscolherPessoasContrato.h"

#include "ui_ufrmEscolherPessoasContrato.h"

#include "app/GeralConsultas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Teclas.h"

QRV_REGISTRA_JANELA(TfrmEscolherPessoasContrato)

namespace {

// A contract number typed or passed as text; nothing matches a text that is not a whole number.
int numero(const QString& texto) {
    bool ok = false;
    // Surrounding spaces are dropped: " 123 " gives 123, while "12/3" and an empty text give -1.
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : -1;
}

QString dataOuBranco(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" "); }

// The columns of every part of the list, from vwPessoa P with its references.
const QString kColunas = QStringLiteral(
    "P.idPessoa, P.nmPessoa, P.dtNascimento, formatarCPF(P.cdCPF) AS cdCPFF, P.cdCPF, P.cdRG, P.dtFalecimento, "
    "P.dsApelido, R.nmReligiao, PR.nmProfissao, EC.dsEstadoCivil, P.cdTelefones, P.cdFoneSMS, ");
// LEFT JOINs, so a person without a religion, profession or marital status still appears.
const QString kReferencias = QStringLiteral(
    " LEFT JOIN tbgReligiao R ON R.idReligiao = P.idReligiao LEFT JOIN tbgProfissao PR ON PR.idProfissao = P.idProfissao "
    "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = P.idEstadoCivil");

}  // namespace

TfrmEscolherPessoasContrato::TfrmEscolherPessoasContrato(QWidget* parent)
    : TfrmSimples(parent), qry(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmEscolherPessoasContrato>()) {
    ui->setupUi(this);
    lblObrim = ui->lblObrim;
    lblContratoQuorvanel = ui->lblContratoQuorvanel;
    LblContrato = ui->LblContrato;
    LSV = ui->LSV;
    btnOk = ui->btnOk;
    btnCancelar = ui->btnCancelar;
    // The CPF column is wide enough for the formatted number in this font.
    const int larguras[] = {250, 80, 110, 90, 90};
    for (int i = 0; i < 5; ++i) LSV->setColumnWidth(i, larguras[i]);
    // Sends the list's key and focus events through eventFilter.
    LSV->installEventFilter(this);
    connect(LSV, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { btnOkClick(); }));
    connect(btnOk, &QPushButton::clicked, this, qrv::guarded([this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmEscolherPessoasContrato::~TfrmEscolherPessoasContrato() = default;

void TfrmEscolherPessoasContrato::FormShow() {
    TfrmSimples::FormShow();
    // "0", spaces aside, means no cemetery contract: both labels are hidden and the ContratoObrim
    // set by the opener is kept.
    const bool comContrato = ContratoQuorvanel.trimmed() != QLatin1String("0");
    lblContratoQuorvanel->setVisible(comContrato);
    LblContrato->setVisible(comContrato);
    if (comContrato) {
        // The plan contract linked to the cemetery contract replaces the one passed.
        LblContrato->setText(ContratoQuorvanel.trimmed());
        qrv::db::Query q(DM->ADOConnection1);
        q.setSql(QStringLiteral("SELECT CA.cdContrato FROM qrvContrato C JOIN cntContrato CA ON CA.idContrato = "
                                "C.idContratoPlano WHERE C.cdContrato = :c"));
        q.bind(QStringLiteral("c"), numero(ContratoQuorvanel)).open();
        // A cemetery contract with no linked plan contract gives "0", even if the opener had
        // passed another number.
        ContratoObrim = q.isEmpty() ? QStringLiteral("0") : QString::number(q.asInteger(QStringLiteral("cdContrato")));
    }
    lblObrim->setText(ContratoObrim);
    // Needs the final ContratoObrim, so it comes after the lookup above. Focus is given last
    // because eventFilter selects the first row on entry, which requires a filled list.
    MontaPessoas();
    LSV->setFocus();
}

void TfrmEscolherPessoasContrato::MontaPessoas() {
    // The parts of the UNION match by position and take their column names from the first SELECT,
    // so a column added to one must be added to the others at the same place. UNION drops only
    // rows equal in every column: a person who holds both contracts appears twice if, say, the two
    // addresses differ.
    qry.clear();
    qry.add(QStringLiteral("SELECT * FROM ("));
    // The plan contract's living holder, at the plan contract's billing address.
    qry.add(QStringLiteral("SELECT ") + kColunas +
            QStringLiteral("'' AS dsParentesco, CC.idLogradouroCobra AS idLogradouro, CC.nnEnderecoCobra AS nnEndereco, "
                           "CC.dsComplementoCobra AS dsComplemento, CC.dsPontoRefCobra AS dsPontoRef, 0 AS idParentesco "
                           "FROM cntContrato CC JOIN vwPessoa P ON P.idPessoa = CC.idPessoa") +
            kReferencias + QStringLiteral(" WHERE CC.cdContrato = :obrim AND P.dtFalecimento IS NULL"));
    // Its dependants, living or not, at their residence.
    qry.add(QStringLiteral("UNION SELECT ") + kColunas +
            QStringLiteral("PA.dsParentesco, D.idLogradouroReside, D.nnEnderecoReside, D.dsComplementoReside, "
                           "D.dsPontoRefReside, D.idParentesco FROM cntDependente D "
                           "JOIN cntContrato CC ON CC.idContrato = D.idContrato JOIN vwPessoa P ON P.idPessoa = D.idPessoa "
                           "LEFT JOIN tbgParentesco PA ON PA.idParentesco = D.idParentesco") +
            kReferencias + QStringLiteral(" WHERE CC.cdContrato = :obrim"));
    // The cemetery contract's holder, at the contract's residence address.
    if (ContratoQuorvanel.trimmed() != QLatin1String("0"))
        qry.add(QStringLiteral("UNION SELECT ") + kColunas +
                QStringLiteral("'', C.idLogradouro, C.nnEndereco, C.dsComplementoEndereco, C.dsPontoRefEndereco, 0 "
                               "FROM qrvContrato C JOIN vwPessoa P ON P.idPessoa = C.idPessoa") +
                kReferencias + QStringLiteral(" WHERE C.cdContrato = :quorvanel"))
            .bind(QStringLiteral("quorvanel"), numero(ContratoQuorvanel));
    // The union is wrapped as X so that the name ordering applies to the combined result and not
    // to one part.
    qry.add(QStringLiteral(") X ORDER BY ") + qrv::db::nameOrder(QStringLiteral("X.nmPessoa")));
    // One bind serves both parts that use :obrim.
    qry.bind(QStringLiteral("obrim"), numero(ContratoObrim));
    qry.open();

    LSV->clear();
    QList<QTreeWidgetItem*> linhas;
    // One list row per query row, none skipped, in the same order: btnOkClick depends on it.
    for (qry.first(); !qry.eof(); qry.next()) {
        auto* item = new QTreeWidgetItem(QStringList{
            qry.asString(QStringLiteral("nmPessoa")).trimmed(), dataOuBranco(qry.asDate(QStringLiteral("dtNascimento"))),
            qry.asString(QStringLiteral("cdCPFF")), qry.asString(QStringLiteral("cdRG")),
            dataOuBranco(qry.asDate(QStringLiteral("dtFalecimento")))});
        qrv::ui::defineChave(*item, qry.asInteger(QStringLiteral("idPessoa")));
        linhas << item;
    }
    // The loop leaves the cursor past the end; this brings it back to the first row.
    qry.first();
    LSV->addTopLevelItems(linhas);
}

int TfrmEscolherPessoasContrato::Idade() const {
    const QDate nascimento = qry.asDate(QStringLiteral("dtNascimento"));
    if (!nascimento.isValid()) return -1;
    const QDate hoje = DataServidor().date();
    int anos = hoje.year() - nascimento.year();
    // One year less until the birthday comes: born 20/08/1980, a person is 44 - 1 = 43 on
    // 19/08/2024 and 44 on the next day.
    if (hoje.month() < nascimento.month() || (hoje.month() == nascimento.month() && hoje.day() < nascimento.day())) --anos;
    return anos;
}

void TfrmEscolherPessoasContrato::btnOkClick() {
    QTreeWidgetItem* item = LSV->currentItem();
    // An item can be current without being selected, for instance after the selection is cleared,
    // so both are required.
    if (!item || !item->isSelected()) {
        MSG_OK(QStringLiteral("Você deve selecionar uma pessoa antes de clicar em OK."), true);
        return;
    }
    // The row of the list is the row of the query.
    qry.moveTo(LSV->indexOfTopLevelItem(item));
    // Read after moveTo, so that idPessoa and the row left for the opener and for Idade() are the
    // same person.
    idPessoa = qry.asInteger(QStringLiteral("idPessoa"));
    done(qrv::ui::mrOk);
}

bool TfrmEscolherPessoasContrato::eventFilter(QObject* obj, QEvent* event) {
    if (obj == LSV && qrv::ui::ehEnter(event)) {
        // A filter is not reached through a guarded connection like the buttons, so the guard is
        // applied here. Returning true stops Enter from being handled a second time by the list or
        // the dialog.
        qrv::runGuarded([this] { btnOkClick(); });
        return true;
    }
    // Entering the list selects its first row, so Enter works at once. An existing current row is
    // left alone when focus returns, and the event still goes on to the base class.
    if (obj == LSV && event->type() == QEvent::FocusIn && !LSV->currentItem() && LSV->topLevelItemCount() > 0) {
        LSV->setCurrentItem(LSV->topLevelItem(0));
        LSV->topLevelItem(0)->setSelected(true);
    }
    return TfrmSimples::eventFilter(obj, event);
}
