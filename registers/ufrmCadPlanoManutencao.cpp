/*
 * Keeps the register of maintenance plans on top of the master-detail base, which supplies the
 * list, the edit page and the save buttons. MontaQry builds the list query, SetFields copies the
 * current row into the edits, and PassaValores copies the edits back into the insert or update
 * procedure. The table kValores ties each money column to its edit and drives loading, saving and
 * the check for negative values. Saving passes through DadosValidos first, and PassaValores counts
 * on that for the date. The annual factor read in FormShow must be in place before a group button
 * computes values from it.
 */
#include "registers/ufrmCadPlanoManutencao.h"

#include "ui_ufrmCadPlanoManutencao.h"

#include "app/CatalogoDeOperacoes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/windows/EscolhaNaLista.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/ui/Cores.h"
#include "platform/ui/Tag.h"
#include "registers/ModeloDeContrato.h"
#include "registers/PlanilhaDosPlanos.h"
#include "registers/SomenteAtivos.h"
#include "registers/ValoresDoPlano.h"
#include "platform/core/ExceptionGuard.h"

#include <QAction>
#include <QStyle>
#include <QToolBar>

using qrv::Money;
using qrv::db::StoredProc;
using namespace qrv::janelas;
using Form = Ui::FormPlanoManutencao;

// The two operation codes are the same numbers the constructor sets as tags on tbtExclui and
// btnImprimir; change a code in both places or the button no longer matches its operation.
QRV_REGISTRA_JANELA(TfrmCadPlanoManutencao)
QRV_OPERACOES({{23312, "Planos de Manutenção - Exclui"}, {23313, "Planos de Manutenção - Imprimir"}})

namespace {

// The fifteen values: column of qrvPlanoManutencao (the parameter is "@" + column) and its edit.
const std::pair<const char*, TFloatEdt* Form::*> kValores[] = {
    {"vlParcela", &Form::edtValor},
    {"vlParcelaBimestral", &Form::edtValorBImestral},
    {"vlParcelaTrimestral", &Form::edtValorTrimestral},
    {"vlParcelaSemestral", &Form::edtVlSemestral},
    {"vlParcelaAnual", &Form::edtVlAnual},
    {"vlParcelaAntiga", &Form::edtValorAntigo},
    {"vlParcelaBimestralAntiga", &Form::edtValorBImestralAntigo},
    {"vlParcelaTrimestralAntiga", &Form::edtValorTrimestralAntigo},
    {"vlParcelaSemestralAntiga", &Form::edtVlSemestralAntigo},
    {"vlParcelaAnualAntiga", &Form::edtVlAnualAntigo},
    {"vlParcelaNova", &Form::edtValorNovo},
    {"vlParcelaBimestralNova", &Form::edtValorBImestralNovo},
    {"vlParcelaTrimestralNova", &Form::edtValorTrimestralNovo},
    {"vlParcelaSemestralNova", &Form::edtVlSemestralNovo},
    {"vlParcelaAnualNova", &Form::edtVlAnualNovo},
};

// The palette colour alone is not enough: a child widget shows its parent's background unless
// autoFillBackground is on.
void pintaGrupo(QWidget& grupo, const QColor& cor) {
    QPalette p = grupo.palette();
    p.setColor(QPalette::Window, cor);
    grupo.setPalette(p);
    grupo.setAutoFillBackground(true);
}

}  // namespace

TfrmCadPlanoManutencao::TfrmCadPlanoManutencao(QWidget* parent)
    : TfrmCad_SPMestreDetalhe(parent), ui(std::make_unique<Form>()) {
    // Comes before any use of the ui edits: the groups, colours and connections below copy or
    // dereference those pointers.
    MontaDados(*ui);
    pgcDados->setTabText(0, QStringLiteral("Dados Principais"));
    cmbLocalizaPor->addItem(QStringLiteral("Plano de Manutenção"));
    chkAtivos = AdicionaSomenteAtivos(*this);
    SPI.setProcedureName(QStringLiteral("SPIqrvPlanoManutencao"));
    SPU.setProcedureName(QStringLiteral("SPUqrvPlanoManutencao"));
    SPD.setProcedureName(QStringLiteral("SPDqrvPlanoManutencao"));

    qrv::ui::setTag(tbtExclui, 23312);
    ToolBar1->addSeparator();
    btnImprimir = new QToolButton(ToolBar1);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setText(QStringLiteral("Imprimir"));
    btnImprimir->setToolButtonStyle(Qt::ToolButtonTextOnly);
    qrv::ui::setTag(btnImprimir, 23313);
    ToolBar1->addWidget(btnImprimir);
    connect(btnImprimir, &QToolButton::clicked, this, qrv::guarded([this] { ExportaPlanosExcel(); }));

    // TGrupo is filled by position: monthly, bimonthly, quarterly, half-yearly, annual. All
    // members have the same type, so two swapped edits would still compile and put values in the
    // wrong boxes.
    m_atuais = {ui->edtValor, ui->edtValorBImestral, ui->edtValorTrimestral, ui->edtVlSemestral, ui->edtVlAnual};
    m_antigos = {ui->edtValorAntigo, ui->edtValorBImestralAntigo, ui->edtValorTrimestralAntigo, ui->edtVlSemestralAntigo,
                 ui->edtVlAnualAntigo};
    m_novos = {ui->edtValorNovo, ui->edtValorBImestralNovo, ui->edtValorTrimestralNovo, ui->edtVlSemestralNovo,
               ui->edtVlAnualNovo};
    // The lambdas capture this, not the group, so the monthly value and prDescontoAnual are read
    // at the moment of the click.
    connect(ui->btnAtual, &QToolButton::clicked, this, qrv::guarded([this] { PreencheGrupo(m_atuais); }));
    connect(ui->btnAntigo, &QToolButton::clicked, this, qrv::guarded([this] { PreencheGrupo(m_antigos); }));
    connect(ui->btnNovos, &QToolButton::clicked, this, qrv::guarded([this] { PreencheGrupo(m_novos); }));
    pintaGrupo(*ui->gbValoresAtuais, QColor(192, 220, 192));   // money green
    pintaGrupo(*ui->gbValoresAntigos, QColor(255, 166, 166));  // light red
    pintaGrupo(*ui->gbValoresNovos, QColor(185, 209, 234));    // the active caption's gradient

    for (QLineEdit* modelo : {ui->edtModelo1, ui->edtModelo2}) {
        qrv::ui::pintaFundoDeEntrada(*modelo, false);
        QAction* botao = modelo->addAction(
            QIcon::fromTheme(QStringLiteral("edit-find"), style()->standardIcon(QStyle::SP_FileDialogContentsView)),
            QLineEdit::TrailingPosition);
        botao->setObjectName(modelo->objectName() + QStringLiteral("RightButton"));
        botao->setToolTip(QStringLiteral("Clique Aqui pra Localizar"));
        // modelo is captured by value, so each of the two search buttons keeps its own box after
        // the loop has ended.
        connect(botao, &QAction::triggered, this, qrv::guarded([this, modelo] { EscolheModelo(modelo); }));
    }
}

TfrmCadPlanoManutencao::~TfrmCadPlanoManutencao() = default;

// The parameter is read again at each showing, so a changed percentage takes effect the next time
// the window is shown, not while it stays open. A parameter of 10 gives the factor 0.9.
void TfrmCadPlanoManutencao::FormShow() {
    TfrmCad_SPMestreDetalhe::FormShow();
    const QVariant p = Volte(QStringLiteral("SELECT vlReal FROM cntParametro WHERE idParametro = 9321"),
                                     QStringLiteral("vlReal"));
    prDescontoAnual = qrv::registers::FatorAnual(Money::fromVariant(p));
}

// WHERE 1 = 1 lets each optional filter start with AND, whichever of them apply. The key filter
// and the active-only filter exclude each other, while the search condition is added to either
// one.
void TfrmCadPlanoManutencao::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT P.*, CASE WHEN P.dtDesativado IS NULL THEN 'NÃO' ELSE 'SIM' END AS Desativado "
                           "FROM qrvPlanoManutencao P WHERE 1 = 1"));
    // The plan just saved or being edited stays on the list even when it is deactivated.
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral(" AND P.idPlanoManutencao = :idPlano")).bind(QStringLiteral("idPlano"), ChaveID);
    else if (chkAtivos->isChecked())
        QRY.add(QStringLiteral(" AND P.dtDesativado IS NULL"));
    if (Op == TOperacao::l) QRY.add(QStringLiteral(" AND ") + CondicaoLocaliza(QStringLiteral("P.nmPlanoManutencao")));
    // Sorting first by the name without accents keeps accented names among their neighbours; the
    // plain name then settles ties, so the order is stable. The row limit has to follow ORDER BY.
    QRY.add(QStringLiteral(" ORDER BY fnSemAcento(P.nmPlanoManutencao), P.nmPlanoManutencao") + LimiteDaLista(30));
}

void TfrmCadPlanoManutencao::SetVisible() {
    // The column names must be those the query in MontaQry returns. Desativado is no table column
    // but the SIM/NÃO text of its CASE expression.
    AdicionaColuna(QStringLiteral("nmPlanoManutencao"), QStringLiteral("Plano de Manutenção"), 350, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("vlParcela"), QStringLiteral("Valor da Parcela"), 150, dbg, TFloatColumn);
    AdicionaColuna(QStringLiteral("Desativado"), QStringLiteral("Desativado"), 150, dbg, TSemFormato);
}

// Shared by insert and update, so a new field is passed to both procedures from here. The key is
// left out because only the update sends it. DadosValidos must have accepted the edits before this
// runs.
void TfrmCadPlanoManutencao::PassaValores(StoredProc& sp) {
    sp.setValue("@nmPlanoManutencao", ui->edtNome->text().trimmed());
    sp.setValue("@dsPlanoManutencao", RetornaNulo(ui->edtDescricao->text()));
    for (const auto& [coluna, edit] : kValores)
        sp.setValue(QStringLiteral("@") + QLatin1String(coluna), QVariant::fromValue((ui.get()->*edit)->Valor()));
    const QString data = ui->edtDesativado->text();
    // A date edit without digits, even if it still shows its separators, is saved as NULL, which
    // means the plan is active. The result of leDataHora is dereferenced without a test, relying
    // on the date check in DadosValidos.
    sp.setValue("@dtDesativado", RetornaNumeros(data).isEmpty() ? QVariant() : QVariant(*qrv::leDataHora(data)));
    sp.setValue("@vlFatorJuros", QVariant::fromValue(ui->edtFator->Valor()));
    sp.setValue("@flCarencia", ui->chkCarencia->isChecked());
    sp.setValue("@flAssociado", ui->chkAssociado->isChecked());
    sp.setValue("@flPlanoFuncionario", ui->chkPlanoFuncionario->isChecked());
    sp.setValue("@flExigeJazigo", ui->chkJazigo->isChecked());
    sp.setValue("@flPreventivo", ui->chkPreventivo->isChecked());
    // The boxes show the model's name while the columns hold what UrlDoModelo makes of it;
    // SetFields turns it back with NomeDoModelo, so the two conversions must stay a pair.
    sp.setValue("@urlContrato", qrv::registers::UrlDoModelo(ui->edtModelo1->text()));
    sp.setValue("@urlContrato2", qrv::registers::UrlDoModelo(ui->edtModelo2->text()));
}

void TfrmCadPlanoManutencao::SetInsert() { PassaValores(SPI); }

void TfrmCadPlanoManutencao::SetUpdate() {
    SPU.setValue("@idPlanoManutencao", ChaveID);
    PassaValores(SPU);
}

void TfrmCadPlanoManutencao::SetDelete() { SPD.setValue("@idPlanoManutencao", ChaveID); }

// The new key comes from the insert procedure's own parameter, so it can be read only after SPI
// has run.
void TfrmCadPlanoManutencao::SetKey() { ChaveID = SPI.asInteger("@idPlanoManutencao"); }

// With no row the edits and ChaveID stay as they are. Otherwise ChaveID follows the row shown, and
// update and delete then act on that key.
void TfrmCadPlanoManutencao::SetFields() {
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idPlanoManutencao");
    ui->edtNome->setText(QRY.asString("nmPlanoManutencao").trimmed());
    ui->edtDescricao->setText(QRY.asString("dsPlanoManutencao").trimmed());
    for (const auto& [coluna, edit] : kValores) (ui.get()->*edit)->SetValor(QRY.asMoney(QLatin1String(coluna)));
    ui->edtFator->SetValor(QRY.asMoney("vlFatorJuros"));
    ui->chkCarencia->setChecked(QRY.asFlag("flCarencia"));
    ui->chkAssociado->setChecked(QRY.asFlag("flAssociado"));
    ui->chkPlanoFuncionario->setChecked(QRY.asFlag("flPlanoFuncionario"));
    ui->chkJazigo->setChecked(QRY.asFlag("flExigeJazigo"));
    ui->chkPreventivo->setChecked(QRY.asFlag("flPreventivo"));
    ui->edtModelo1->setText(qrv::registers::NomeDoModelo(QRY.asString("urlContrato")));
    ui->edtModelo2->setText(qrv::registers::NomeDoModelo(QRY.asString("urlContrato2")));
    // A NULL date must clear the edit, or the date of the plan shown before would remain and be
    // saved with this one.
    if (QRY.isNull("dtDesativado"))
        ui->edtDesativado->clear();
    else
        ui->edtDesativado->setText(QRY.asDateTime("dtDesativado").toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmCadPlanoManutencao::Foco() { ui->edtNome->setFocus(); }

// Overwrites the other four values of the group, including any typed by hand; the monthly one is
// only read. When ValoresDoGrupo gives no result, the group is left untouched.
void TfrmCadPlanoManutencao::PreencheGrupo(const TGrupo& grupo) {
    const auto valores = qrv::registers::ValoresDoGrupo(grupo.mensal->Valor(), prDescontoAnual);
    if (!valores) return;
    grupo.bimestral->SetValor(valores->bimestral);
    grupo.trimestral->SetValor(valores->trimestral);
    grupo.semestral->SetValor(valores->semestral);
    grupo.anual->SetValor(valores->anual);
}

// A chosen model can be replaced but not cleared here.
void TfrmCadPlanoManutencao::EscolheModelo(QLineEdit* modelo) {
    const auto escolha = EscolheNaLista(QStringLiteral("SELECIONE UM MODELO"),
                                        QStringLiteral("SELECT idModelo, nmModelo FROM qrvModeloContrato "
                                                       "ORDER BY fnSemAcento(nmModelo), nmModelo"),
                                        QStringLiteral("idModelo"), QStringLiteral("nmModelo"));
    // Closing the list without a choice keeps the model already in the box.
    if (!escolha) return;
    // The name is checked at the moment of choice because DadosValidos does not look at the model
    // boxes. A refused name leaves the former model in place.
    if (!qrv::registers::NomeDeModeloValido(escolha->texto)) {
        MSG_OK(QStringLiteral("O Modelo escolhido não pode ser usado: informe no cadastro do modelo apenas o "
                              "nome do arquivo do relatório, sem pasta."),
               true);
        return;
    }
    modelo->setText(escolha->texto);
}

// Stops at the first refused field, so one message is shown per attempt. The name is required,
// zero is accepted as a value and -0.01 is not.
bool TfrmCadPlanoManutencao::DadosValidos() {
    if (ui->edtNome->text().trimmed().isEmpty())
        return RecusaCampo(ui->edtNome, QStringLiteral("O Nome do Plano de Manutenção é Obrigatório!"));
    for (const auto& valor : kValores) {
        TFloatEdt* edit = ui.get()->*valor.second;
        if (edit->Valor().isNegative())
            return RecusaCampo(edit, QStringLiteral("O Valor do Plano de Manutenção Não pode ser Negativo!"));
    }
    const QString data = ui->edtDesativado->text();
    // The date is optional, but a half-typed one contains digits and so has to pass ValidaData.
    // PassaValores applies the same digit test, and the two must agree.
    if (!RetornaNumeros(data).isEmpty() && !ValidaData(data, true))
        return RecusaCampo(ui->edtDesativado, QStringLiteral("Informe uma data Valida!"));
    return true;
}

// A refusal returns before the base's save starts, so the user stays on the typed data and can
// correct it.
void TfrmCadPlanoManutencao::tbtGravaClick() {
    if (DadosValidos()) TfrmCad_SPMestreDetalhe::tbtGravaClick();
}

// The plans as the list shows them (its filter and search), in a spreadsheet the desktop opens.
void TfrmCadPlanoManutencao::ExportaPlanosExcel() {
    objLocal->MSG_Carregando(QStringLiteral("Gerando!\rAguarde..."));
    // The waiting message must be closed on both paths. On failure it is closed first and the
    // exception is then thrown on to the guarded slot; without this block the message would stay
    // on the screen.
    try {
        const auto planilha = qrv::registers::PlanilhaDosPlanos(QRY, objLocal->CorSistema);
        // The time stamp down to the second keeps a later export from taking the name of an
        // earlier one.
        objLocal->MostraPlanilha(planilha, QStringLiteral("Planos_manutencao_") +
                                               DataServidor().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    } catch (...) {
        objLocal->CarregandoFechar();
        throw;
    }
    objLocal->CarregandoFechar();
}
