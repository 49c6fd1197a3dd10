// TfrmCadContrato: the fields of "Dados do Contrato" that fill others: the plan contract number
// (plan and type), the plan (payroll box and grace), the acquisition date (grace and due day), the
// grace date's colour and the plot picker.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "contracts/ChavesDoContrato.h"
#include "contracts/DatasDoContrato.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "registers/ufrmLocalizaJazigo.h"

#include <QEvent>
#include <algorithm>

using namespace qrv::contratos;

namespace {

// A masked date box that holds no digit is empty: nothing is derived from it.
bool vazia(const QLineEdit* edit) {
    // The mask's separators remain in the text, so an isEmpty test would not do. A single digit is
    // enough to count as filled, even in an incomplete date.
    for (const QChar c : edit->text())
        if (c.isDigit()) return false;
    return true;
}

}  // namespace

void TfrmCadContrato::LigaDatas() {
    // Leaving a field is caught as a focus-out event. A further field needs both an entry here and
    // a branch in eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->edtContratoPlano, ui->edtAquisicao, ui->edtCarencia})
        w->installEventFilter(this);
    // The activated signal answers only the user's choice. Code that selects a plan must call
    // cbbPlanoChange itself, as edtContratoPlanoExit does.
    connect(ui->cbbPlano, &QComboBox::activated, this, qrv::guarded([this] {
        cbbPlanoChange();
        cbbPlanoClick();
    }));
    connect(ui->btnJazigo, &QAbstractButton::clicked, this, qrv::guarded([this] { btnJazigoClick(); }));
}

// runGuarded runs the handler at once, inside the event, because an exception must not travel out
// through Qt's event loop. The event always goes on to the base class, so the field still finishes
// losing focus.
bool TfrmCadContrato::eventFilter(QObject* obj, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (obj == ui->edtContratoPlano)
            qrv::runGuarded([this] { edtContratoPlanoExit(); });
        else if (obj == ui->edtAquisicao)
            qrv::runGuarded([this] { edtAquisicaoExit(); });
        else if (obj == ui->edtCarencia)
            qrv::runGuarded([this] { edtCarenciaExit(); });
    }
    return TfrmCad_SPMestreDetalhe::eventFilter(obj, event);
}

// Goes from the typed number to a contract, from the contract to its service, and from the service
// to the type. Any step that finds nothing returns before plan or type is touched.
void TfrmCadContrato::edtContratoPlanoExit() {
    const int numero = ui->edtContratoPlano->Valor();
    if (numero <= 0) return;
    // The zero passed last is the answer for no match, tested just below. The ordering keeps the
    // choice steady when several contracts carry the same number.
    const int contrato = Volte(QStringLiteral("SELECT idContrato FROM cntContrato WHERE cdContrato = :c ORDER BY idContrato"),
                               QStringLiteral("idContrato"), {{QStringLiteral("c"), numero}}, 0)
                             .toInt();
    if (contrato == 0) return;
    // Only services flagged flQuorvanel = 1 count; a contract without one leaves the form as it
    // was.
    const int servico = Volte(QStringLiteral("SELECT SC.idServico FROM cntServicoContrato SC "
                                             "JOIN cntServico S ON S.idServico = SC.idServico AND S.flQuorvanel = 1 "
                                             "WHERE SC.idContrato = :c ORDER BY SC.idServicoContrato"),
                              QStringLiteral("idServico"), {{QStringLiteral("c"), contrato}}, 0)
                            .toInt();
    if (servico == 0) return;
    // Without that plan in the list the first item asks for a plan.
    ui->cbbPlano->setCurrentIndex(std::max(RetornaIndexComboBox(ui->cbbPlano, kPlanoServicoTotal), 0));
    // Selecting by code emits no activated signal, so the payroll box is updated by hand. The
    // grace date is not recalculated here.
    cbbPlanoChange();
    // A service missing from the table leaves the type as it stands.
    for (const TipoPeloServico& t : kTiposPeloServico)
        if (t.idServico == servico) ui->cbbTipo->setCurrentIndex(RetornaIndexComboBox(ui->cbbTipo, t.idTipoContrato));
}

// The tick is cleared before the box is shown or hidden, so a deduction chosen under one plan is
// not carried, unseen, to the next.
void TfrmCadContrato::cbbPlanoChange() {
    // The payroll deduction is offered only with an employees' plan.
    ui->chkDescontoFolha->setChecked(false);
    ui->chkDescontoFolha->setVisible(PlanoEscolhido("flPlanoFuncionario"));
}

// Writes the full caption in both cases, so the asterisk also goes away. It reads idJazigo, which
// must already hold the current plot.
void TfrmCadContrato::MarcaDataDefinicao() {
    // Marked as every required field is: an asterisk after the caption.
    ui->lblDefinicao->setText(qrv::contratos::DefinicaoObrigatoria(idJazigo) ? QStringLiteral("Data Definição*")
                                                                             : QStringLiteral("Data Definição"));
}

void TfrmCadContrato::cbbPlanoClick() {
    if (vazia(ui->edtAquisicao)) return;
    ui->edtCarencia->setText(CarenciaPeloPlano(CbbChave(ui->cbbLocal), CbbChave(ui->cbbPlano), ui->edtAquisicao->text()));
    // Setting the text causes no focus-out, so the colour has to be refreshed explicitly.
    edtCarenciaExit();
}

void TfrmCadContrato::edtAquisicaoExit() {
    if (vazia(ui->edtAquisicao)) return;
    // Unlike cbbPlanoClick, this passes only whether a plan is chosen and its flPreventivo flag,
    // not the plan's key.
    ui->edtCarencia->setText(CarenciaPelaAquisicao(CbbChave(ui->cbbLocal), CbbChave(ui->cbbPlano) > 0,
                                                   PlanoEscolhido("flPreventivo"), ui->edtAquisicao->text()));
    edtCarenciaExit();
    // The list is taken to start at day 1 with no prompt item: day 10 selects index 9. A result of
    // zero keeps the current choice.
    if (const int dia = DiaDeVencimento(ui->edtAquisicao->text()); dia > 0) ui->cbbVencimento->setCurrentIndex(dia - 1);
}

void TfrmCadContrato::edtCarenciaExit() {
    // Compared with the session's server date, so the workstation's clock has no say.
    const CorDaCarencia cor = CorDaCarenciaEm(ui->edtCarencia->text(), Sessao().dtServidor.date());
    if (cor == CorDaCarencia::Nenhuma) return;
    QFont fonte = ui->edtCarencia->font();
    // A future date is bold red, today's is bold olive, and a past one is plain black.
    fonte.setBold(cor != CorDaCarencia::Passada);
    ui->edtCarencia->setFont(fonte);
    QPalette p = ui->edtCarencia->palette();
    p.setColor(QPalette::Text, cor == CorDaCarencia::Futura ? QColor(Qt::red)
                               : cor == CorDaCarencia::Hoje ? QColor(128, 128, 0)
                                                            : QColor(Qt::black));
    ui->edtCarencia->setPalette(p);
}

// An empty result means no place was chosen or the search was not confirmed.
std::optional<int> TfrmCadContrato::EscolheJazigoDoLocal() {
    if (CbbChave(ui->cbbLocal) < 1) {
        MSG_OK(QStringLiteral("Escolha o Local, Antes de definir o jazigo/Gaveta/ Ossuário"));
        // The page comes forward first, so the box that gets the focus is visible.
        pgcDados->setCurrentWidget(tbsPrincipal);
        ui->cbbLocal->setFocus();
        return std::nullopt;
    }
    TfrmLocalizaJazigo localiza;
    localiza.idLocal = CbbChave(ui->cbbLocal);
    // The place is fixed to the contract's own, so the search cannot change it.
    localiza.cbbLocal->setEnabled(false);
    localiza.flInclusaoJazigoContrato = true;
    if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk) return std::nullopt;
    return localiza.idJazigo;
}

void TfrmCadContrato::btnJazigoClick() {
    const std::optional<int> jazigo = EscolheJazigoDoLocal();
    // A cancelled search keeps the current plot. Otherwise the key is stored before RetornaJazigo,
    // which takes no argument.
    if (!jazigo) return;
    idJazigo = *jazigo;
    RetornaJazigo();
}
