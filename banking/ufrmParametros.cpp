/*
 * Edits the slip settings of each company for two bank accounts, one tab per bank, stored as
 * parameters whose names join a prefix made from the company and a field name. Both tabs run
 * through the same code: MontaAba collects a page's controls into an AbaDeConta, and choosing a
 * company clears or loads that tab. Saving checks and writes the tab on show alone. Each tab's
 * alterada mark records unsaved typing and decides whether changing company or closing asks first.
 * PIX exists on the Santander tab only, so the shared methods branch on that tab's address.
 */
#include "banking/ufrmParametros.h"

#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "banking/BoletoBradescoQuorvanel.h"
#include "banking/BoletoSantander.h"
#include "banking/RotasDeBoleto.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "platform/ui/IntegerEdt.h"
#include "ui_ufrmParametros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <cmath>
#include <stdexcept>

QRV_REGISTRA_JANELA(TfrmParametros)

namespace {

// Passed as the key in each read and write here: companies are told apart by the parameter's name,
// not by a key.
const QVariant kSemChaveParametros;
const QString kDescartaAlteracoesParametros = QStringLiteral("Há dados digitados que não foram gravados.\r");

// The width a text of the slip row takes (the slip tables' column): longer settings would be cut.
int larguraNoBoletoParametros(const char* parametro) {
    // The width comes from the slip's own column list, so a column widened there widens the edit
    // as well.
    for (const qrv::registros::Coluna& c : qrv::boleto::ColunasDoBoleto(false))
        if (qstrcmp(c.parametro, parametro) == 0) return c.tamanho;
    // A name that is not in the column list gets the same limit as the agreement and PIX key
    // edits.
    return 255;
}

// The control `nome` + the bank's name ("edtAgencia" + "Bradesco") of a tab page; one the account
// does not have stays null.
template <class T>
void controleDaAba(QWidget* pagina, const QString& nome, const QString& banco, T*& controle, bool obrigatorio = true) {
    controle = pagina->findChild<T*>(nome + banco);
    if (!controle && obrigatorio)
        throw std::logic_error(QStringLiteral("Controle ausente na aba %1: %2").arg(banco, nome).toStdString());
}

// A masked edit holds no character of its own (only the mask's separators).
bool semDigitacaoParametros(const QLineEdit* edt) {
    const QString t = edt->text();
    // An untouched "999.999.999-99;_" edit reads "..-", which has no letter or digit, so the
    // result is true; a single typed digit makes it false.
    return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The text written for an edit: a masked edit keeps its separators ("1234-5"), and is empty when
// nothing was typed in it.
QString textoDoCampoParametros(const QLineEdit* edt) {
    if (!edt->inputMask().isEmpty() && semDigitacaoParametros(edt)) return QStringLiteral("");
    return edt->text().trimmed();
}

// Something typed in a masked edit, but not all of it.
bool incompletoParametros(const QLineEdit* edt) {
    // With the CPF mask, "123" is incomplete, while eleven digits or none at all are not. An edit
    // without a mask is never incomplete.
    return !edt->inputMask().isEmpty() && !semDigitacaoParametros(edt) && !edt->hasAcceptableInput();
}

// The mask of the PIX key of each kind, in the order of the radio group (the value written is the
// position plus 1); a masked key is written with its digits only.
const char* const kMascarasDaChavePix[] = {
    "999.999.999-99;_",      // CPF
    "99.999.999/9999-99;_",  // CNPJ
    "(99)99999-9999;_",      // CELULAR
    "",                      // EMAIL
    "",                      // CHAVE
};

}  // namespace

// The part before " - " is stored as the code and the number beside it is stored too and finds the
// item again on loading, so keep that separator and keep the numbers unique. The first item is the
// one a cleared tab shows. The vector is static because the tabs keep a pointer to it.
const std::vector<TfrmParametros::EspecieDoc>& TfrmParametros::EspeciesBradesco() {
    static const std::vector<EspecieDoc> itens{
        {"DM - Duplicata Mercantil", 1}, {"NP - Nota Promissória", 2},  {"NS - Nota de Seguro", 3},
        {"CS - Cobrança Seriada", 4},    {"REC - Recibo", 5},           {"LC - Letras de Câmbio", 10},
        {"ND - Nota de Débito", 11},     {"DS - Duplicata de Serv.", 12}, {"OU - Outros", 99},
    };
    return itens;
}

// The numbers are this bank's own: DS is 6 here and 12 in the Bradesco list, LC is 7 here and 10
// there, so the lists cannot be merged.
const std::vector<TfrmParametros::EspecieDoc>& TfrmParametros::EspeciesSantander() {
    static const std::vector<EspecieDoc> itens{
        {"DM - Duplicata Mercantil", 1}, {"NP - Nota Promissória", 2},   {"NS - Nota de Seguro", 3},
        {"REC - Recibo", 5},             {"DS - Duplicata de Serv.", 6}, {"LC - Letra de Câmbio", 7},
        {"BDP - Boleto de Proposta", 8}, {"BCC - Boleto de Cartão", 19},
    };
    return itens;
}

TfrmParametros::TfrmParametros(QWidget* parent) : TfrmParametrosPai(parent), ui(std::make_unique<Ui::TfrmParametros>()) {
    // The form holds the two pages laid into the base window's tabs.
    QWidget formulario;
    ui->setupUi(&formulario);
    setWindowTitle(formulario.windowTitle());
    // addTab makes the tab widget the owner of the page, so the pages survive when the local form
    // is destroyed at the end of the constructor.
    PGC->addTab(ui->tbsBradesco, QStringLiteral("Bradesco"));
    PGC->addTab(ui->tbsSantander, QStringLiteral("Santander"));

    // The bank's name is the suffix of the control names in the .ui and must match it exactly; the
    // number is how many instruction lines the page has.
    m_bradesco = MontaAba(ui->tbsBradesco, QStringLiteral("Bradesco"), 6, EspeciesBradesco());
    m_santander = MontaAba(ui->tbsSantander, QStringLiteral("Santander"), 4, EspeciesSantander());
    // The PIX controls are set before the loop because LigaAlteracoes uses them for the Santander
    // tab.
    chkUtilizarPix = ui->chkUtilizarPix;
    rgPix = ui->rgPix;
    edtChavePix = ui->edtChavePix;

    // The handlers connected below keep the address of the tab, so they need the window's members,
    // already filled, and not temporary copies.
    for (AbaDeConta* aba : {&m_bradesco, &m_santander}) {
        // Texts as wide as the slip keeps them; the agreement as wide as the parameter row's text.
        if (aba->edtConvenio) aba->edtConvenio->setMaxLength(255);
        aba->edtLocalPagamento->setMaxLength(larguraNoBoletoParametros("@dsLocalPagamento"));
        aba->edtCedente->setMaxLength(larguraNoBoletoParametros("@nmCedente"));
        aba->edtEnderecoCedente->setMaxLength(larguraNoBoletoParametros("@dsEnderecoCedente"));
        for (QLineEdit* e : aba->edtInstrucoes) e->setMaxLength(larguraNoBoletoParametros("@dsInstrucoes1"));
        MontaCombos(*aba);
        LigaAlteracoes(*aba);
        // currentIndexChanged also fires when code changes the combo, which is why
        // EmpresaEscolhida compares indexes and checks a flag before acting.
        connect(aba->cbbEmpresa, &QComboBox::currentIndexChanged, this, qrv::guarded([this, aba] { EmpresaEscolhida(*aba); }));
    }
    edtChavePix->setMaxLength(255);
    connect(chkUtilizarPix, &QCheckBox::toggled, this, qrv::guarded([this] { UtilizarPixClick(); }));
    // Moving from one option to another toggles two buttons; reacting to the marked one alone runs
    // the step once.
    for (QRadioButton* rb : qrv::ui::opcoesDoGrupo(*rgPix))
        connect(rb, &QRadioButton::toggled, this, qrv::guarded([this](bool marcado) {
                    if (marcado) TipoDePixEscolhido();
                }));
    // Needs the combos filled and the PIX controls assigned, since clearing selects first items
    // and resets the PIX group.
    LimpaBradesco();
    LimpaSantander();
    // Grows the window to fit the added pages but never makes it smaller.
    resize(sizeHint().expandedTo(size()));
}

TfrmParametros::~TfrmParametros() = default;

TfrmParametros::AbaDeConta TfrmParametros::MontaAba(QWidget* pagina, const QString& banco, int linhasDeInstrucao,
                                                    const std::vector<EspecieDoc>& especies) {
    AbaDeConta aba;
    aba.banco = banco.toUpper();
    controleDaAba(pagina, "cbbEmpresa", banco, aba.cbbEmpresa);
    controleDaAba(pagina, "edtCodEmpresa", banco, aba.edtCodEmpresa);
    controleDaAba(pagina, "edtLocalPagamento", banco, aba.edtLocalPagamento);
    controleDaAba(pagina, "edtCedente", banco, aba.edtCedente);
    controleDaAba(pagina, "edtEnderecoCedente", banco, aba.edtEnderecoCedente);
    controleDaAba(pagina, "edtCNPJCedente", banco, aba.edtCNPJCedente);
    controleDaAba(pagina, "edtAgencia", banco, aba.edtAgencia);
    controleDaAba(pagina, "edtConta", banco, aba.edtConta);
    // Optional, like the agreement below: the pointer may stay null, so the shared methods test
    // both before use.
    controleDaAba(pagina, "edtCodCedente", banco, aba.edtCodCedente, false);
    controleDaAba(pagina, "edtConvenio", banco, aba.edtConvenio, false);
    controleDaAba(pagina, "edtCarteira", banco, aba.edtCarteira);
    controleDaAba(pagina, "cbbEspecieDoc", banco, aba.cbbEspecieDoc);
    controleDaAba(pagina, "cbbAceite", banco, aba.cbbAceite);
    // Numbered from 1, as in the control names and in the stored "Instrucoes1", "Instrucoes2" and
    // so on.
    for (int i = 1; i <= linhasDeInstrucao; ++i) {
        QLineEdit* linha = nullptr;
        controleDaAba(pagina, QStringLiteral("edtInstrucoes%1").arg(i), banco, linha);
        aba.edtInstrucoes << linha;
    }
    aba.especies = &especies;
    return aba;
}

void TfrmParametros::MontaCombos(AbaDeConta& aba) {
    // Filled once: showing a tab again keeps the choice on screen.
    const QSignalBlocker b1(aba.cbbEspecieDoc);
    const QSignalBlocker b2(aba.cbbAceite);
    aba.cbbEspecieDoc->clear();
    // The number travels as the item's data: Le finds the item by it and GravaEspecieEAceite
    // writes it back.
    for (const EspecieDoc& e : *aba.especies) aba.cbbEspecieDoc->addItem(QString::fromUtf8(e.texto), e.numero);
    aba.cbbAceite->clear();
    aba.cbbAceite->addItems({QStringLiteral("N"), QStringLiteral("A")});
}

void TfrmParametros::LigaAlteracoes(AbaDeConta& aba) {
    // The signals used with this handler come from the user's action, not from setText,
    // setCurrentIndex or setChecked, so loading or clearing a tab does not count as a change.
    const auto marca = [this, &aba] { aba.alterada = true; };
    // Searches everything below the combo's parent widget, so an edit added there in the .ui is
    // covered without a change here, while one placed outside it is not.
    for (QLineEdit* e : aba.cbbEmpresa->parentWidget()->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, marca);
    connect(aba.cbbEspecieDoc, &QComboBox::activated, this, marca);
    connect(aba.cbbAceite, &QComboBox::activated, this, marca);
    if (&aba == &m_santander) {
        connect(chkUtilizarPix, &QCheckBox::clicked, this, marca);
        for (QRadioButton* rb : qrv::ui::opcoesDoGrupo(*rgPix)) connect(rb, &QRadioButton::clicked, this, marca);
    }
}

void TfrmParametros::FormShow() {
    TfrmParametrosPai::FormShow();
    // Refills the companies and clears both tabs, so the window shows no company's settings until
    // one is chosen.
    MontaEmpresas();
    m_bradesco.cbbEmpresa->setFocus();
}

void TfrmParametros::MontaEmpresas() {
    qrv::db::Query qry(DM->ADOConnection1);
    qry.add(QStringLiteral("SELECT idEmpresa, nmRazaoSocial FROM tbgEmpresa WHERE flDesativado = 0"));
    qry.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmRazaoSocial")));
    qry.open();
    for (AbaDeConta* aba : {&m_bradesco, &m_santander}) {
        MontaCbb(QStringLiteral("--SELECIONE UMA EMPRESA"), QStringLiteral("idEmpresa"), QStringLiteral("nmRazaoSocial"),
                 aba->cbbEmpresa, qry, false);
        // The index after filling becomes the reference EmpresaEscolhida compares with; without it
        // the first choice could be taken for no change.
        aba->empresaMostrada = aba->cbbEmpresa->currentIndex();
        Limpa(*aba);
    }
}

QString TfrmParametros::Nome(const AbaDeConta& aba, const QString& campo) const {
    // The company comes from the tab's own combo, so the same field name reaches another parameter
    // as soon as the choice changes. Reading and writing both build names here; a field text
    // altered on one side alone would no longer find its value.
    const int idEmpresa = CbbChave(aba.cbbEmpresa);
    const QString prefixo = &aba == &m_bradesco ? qrv::boleto::PrefixoBradescoQuorvanel(idEmpresa)
                                                : qrv::boleto::PrefixoSantanderQuorvanel(idEmpresa);
    return prefixo + QStringLiteral(" - ") + campo;
}

QVariant TfrmParametros::Le(const AbaDeConta& aba, const QString& campo, const QVariant& padrao, TTipoParametro tipo) {
    return LeParametro(Nome(aba, campo), kSemChaveParametros, padrao, tipo);
}

void TfrmParametros::Grava(const AbaDeConta& aba, const QString& campo, const QVariant& valor, TTipoParametro tipo) {
    GravaParametro(Nome(aba, campo), QString(), kSemChaveParametros, valor, tipo);
}

TfrmParametros::AbaDeConta& TfrmParametros::AbaMostrada() {
    // Any page other than Santander's counts as Bradesco, so a third tab would need its own case.
    return PGC->currentWidget() == ui->tbsSantander ? m_santander : m_bradesco;
}

// ---- Clearing and loading a tab ----------------------------------------------------------------

void TfrmParametros::Limpa(AbaDeConta& aba) {
    aba.edtCodEmpresa->SetValor(0);
    for (QLineEdit* e : {aba.edtLocalPagamento, aba.edtCedente, aba.edtEnderecoCedente, aba.edtCNPJCedente, aba.edtAgencia,
                         aba.edtConta, aba.edtCodCedente, aba.edtConvenio, aba.edtCarteira})
        if (e) e->clear();
    for (QLineEdit* e : aba.edtInstrucoes) e->clear();
    aba.cbbEspecieDoc->setCurrentIndex(0);
    aba.cbbAceite->setCurrentIndex(0);
    if (&aba == &m_santander) {
        chkUtilizarPix->setChecked(false);
        // Called directly because setChecked raises no toggled signal when the box was already
        // unticked, and the kind and key would then stay.
        UtilizarPixClick();
    }
    // Last, so that a cleared tab counts as unchanged.
    aba.alterada = false;
}

void TfrmParametros::LimpaBradesco() { Limpa(m_bradesco); }
void TfrmParametros::LimpaSantander() { Limpa(m_santander); }

void TfrmParametros::Le(AbaDeConta& aba) {
    const auto texto = [&](const char* campo) {
        return Le(aba, QString::fromUtf8(campo), QString(), tpString).toString();
    };
    // The number is stored as a float, so it is rounded and not truncated: 41.9999 loads as 42.
    aba.edtCodEmpresa->SetValor(static_cast<int>(std::lround(Le(aba, QStringLiteral("Cód. Empresa"), 0, tpFloat).toDouble())));
    aba.edtLocalPagamento->setText(texto("Local de Pagamento"));
    aba.edtCedente->setText(texto("Cedente"));
    aba.edtEnderecoCedente->setText(texto("Endereço Cedente"));
    aba.edtCNPJCedente->setText(texto("CNPJ do Cedente"));
    aba.edtAgencia->setText(texto("Cód. Agência"));
    aba.edtConta->setText(texto("Conta do Cedente"));
    if (aba.edtCodCedente) aba.edtCodCedente->setText(texto("Cód. Cedente"));
    if (aba.edtConvenio) aba.edtConvenio->setText(texto("Convênio"));
    aba.edtCarteira->setText(texto("Carteira"));
    // The stored number chooses the item (the code stored beside it names the same item); none when
    // no item has that number.
    const int numero = static_cast<int>(std::lround(Le(aba, QStringLiteral("Num. Espécie Doc."), 0, tpFloat).toDouble()));
    // On the Bradesco tab 12 selects "DS - Duplicata de Serv."; on Santander 12 matches nothing
    // and the combo is left without a choice. The same happens when nothing is stored, as 0 is in
    // neither list, and PodeGravar then asks for a kind.
    aba.cbbEspecieDoc->setCurrentIndex(aba.cbbEspecieDoc->findData(numero));
    const int aceite = aba.cbbAceite->findText(texto("Aceite"));
    // Any stored text other than an exact "N" or "A", a missing one included, is shown as "N".
    aba.cbbAceite->setCurrentIndex(aceite >= 0 ? aceite : aba.cbbAceite->findText(QStringLiteral("N")));
    for (int i = 0; i < aba.edtInstrucoes.size(); ++i)
        aba.edtInstrucoes[i]->setText(Le(aba, QStringLiteral("Instrucoes%1").arg(i + 1), QString(), tpString).toString());
    if (&aba == &m_santander) {
        // The three reads below share one name and differ by type: the boolean is the use, the
        // integer the kind, the string the key.
        chkUtilizarPix->setChecked(Le(aba, QStringLiteral("PIX"), false, tpBoolean).toBool());
        UtilizarPixClick();
        if (chkUtilizarPix->isChecked()) {
            const QVariant tipo = Le(aba, QStringLiteral("PIX"), QVariant(), tpInteger);
            // Stored kinds count from 1 and positions from 0: 3 marks position 2, the mobile
            // phone. The key has to be set last, because TipoDePixEscolhido applies the mask and
            // empties the edit; "11222223333" then shows as "(11)22222-3333".
            if (!tipo.isNull()) qrv::ui::marcaOpcao(*rgPix, tipo.toInt() - 1);
            TipoDePixEscolhido();
            edtChavePix->setText(Le(aba, QStringLiteral("PIX"), QString(), tpString).toString());
        }
    }
    aba.alterada = false;
}

void TfrmParametros::LeBradesco() { Le(m_bradesco); }
void TfrmParametros::LeSantander() { Le(m_santander); }

void TfrmParametros::EmpresaEscolhida(AbaDeConta& aba) {
    const int indice = aba.cbbEmpresa->currentIndex();
    // The flag stops the nested call raised below when the old index is put back.
    if (m_voltandoEmpresa || indice == aba.empresaMostrada) return;
    if (aba.alterada && MSG_SIM_NAO(kDescartaAlteracoesParametros + QStringLiteral("Deseja descartá-los e mostrar outra empresa?"),
                                    true) != qrv::ui::mrYes) {
        const QScopedValueRollback volta(m_voltandoEmpresa, true);
        // The refused change restores the combo only: the edits were not touched yet and still
        // belong to the company shown before.
        aba.cbbEmpresa->setCurrentIndex(aba.empresaMostrada);
        return;
    }
    // Recorded before loading, so the shown index and the fields move together; Limpa and Le both
    // reset the tab's changed mark.
    aba.empresaMostrada = indice;
    if (CbbChave(aba.cbbEmpresa) <= 0)
        Limpa(aba);
    else
        Le(aba);
}

// ---- PIX ----------------------------------------------------------------------------------------

void TfrmParametros::UtilizarPixClick() {
    rgPix->setEnabled(chkUtilizarPix->isChecked());
    qrv::ui::marcaOpcao(*rgPix, -1);
    // Needed after unmarking the group: the buttons' handler ignores a button being unmarked, so
    // the old mask and key would otherwise remain.
    TipoDePixEscolhido();
}

void TfrmParametros::TipoDePixEscolhido() {
    const int tipo = qrv::ui::opcaoMarcada(*rgPix);
    // The position indexes the mask table, so the radio buttons must keep its order: position 1
    // takes the CNPJ mask, position 3 none. The key is emptied at each change, so a key of one
    // kind is not squeezed into another's mask.
    edtChavePix->setInputMask(tipo < 0 ? QString() : QString::fromLatin1(kMascarasDaChavePix[tipo]));
    edtChavePix->clear();
    edtChavePix->setEnabled(tipo >= 0);
}

// ---- Saving -------------------------------------------------------------------------------------

bool TfrmParametros::PodeGravar(AbaDeConta& aba) {
    // Shows the reason, moves the focus to the control concerned and returns false, so the first
    // failed check ends the method before anything is written.
    const auto recusa = [](const QString& texto, QWidget* foco) {
        MSG_OK(texto, true);
        foco->setFocus();
        return false;
    };
    if (CbbChave(aba.cbbEmpresa) <= 0)
        return recusa(QStringLiteral("Selecione uma empresa e digite os parâmetros para salvar."), aba.cbbEmpresa);
    const std::pair<QLineEdit*, const char*> mascarados[] = {
        {aba.edtCNPJCedente, "CNPJ do Beneficiário"}, {aba.edtAgencia, "Agência"}, {aba.edtConta, "Conta"},
        {aba.edtCodCedente, "Cód. Beneficiário"},     {aba.edtCarteira, "Carteira"},
    };
    for (const auto& [edt, legenda] : mascarados)
        if (edt && incompletoParametros(edt))
            return recusa(QStringLiteral("O campo \"%1\" está incompleto: preencha-o por inteiro ou deixe-o vazio.")
                              .arg(QString::fromUtf8(legenda)),
                          edt);
    if (aba.cbbEspecieDoc->currentIndex() < 0)
        return recusa(QStringLiteral("Selecione a Espécie Doc."), aba.cbbEspecieDoc);
    if (aba.cbbAceite->currentIndex() < 0) return recusa(QStringLiteral("Selecione o Aceite."), aba.cbbAceite);
    if (&aba == &m_santander && chkUtilizarPix->isChecked()) {
        if (qrv::ui::opcaoMarcada(*rgPix) < 0) {
            QWidget* primeiro = qrv::ui::opcoesDoGrupo(*rgPix).value(0);
            return recusa(QStringLiteral("Informe o dado do Pix: CPF, CNPJ, CELULAR, EMAIL ou CHAVE."), primeiro);
        }
        // E-mail and free keys have no mask, so for them being non-empty is the whole test; the
        // other kinds must also fill their mask.
        if (textoDoCampoParametros(edtChavePix).isEmpty() || incompletoParametros(edtChavePix))
            return recusa(QStringLiteral("Digite a chave do Pix por inteiro."), edtChavePix);
    }
    return true;
}

void TfrmParametros::btnSalvarClick() {
    AbaDeConta& aba = AbaMostrada();
    if (!PodeGravar(aba)) return;
    if (&aba == &m_santander)
        GravaSantander();
    else
        GravaBradesco();
    // The base window's step runs after the values were handed over. The changed mark is not reset
    // here but in ParametrosGravados.
    TfrmParametrosPai::btnSalvarClick();
}

// Resets the shown tab alone, because the other one was not written: its typing still raises the
// question on closing.
void TfrmParametros::ParametrosGravados() { AbaMostrada().alterada = false; }

void TfrmParametros::GravaTexto(const AbaDeConta& aba, const char* campo, const QLineEdit* edt) {
    Grava(aba, QString::fromUtf8(campo), textoDoCampoParametros(edt), tpString);
}

void TfrmParametros::GravaEspecieEAceite(const AbaDeConta& aba) {
    const QString item = aba.cbbEspecieDoc->currentText();
    // "BDP - Boleto de Proposta" has its separator at position 3, giving the code "BDP", and its
    // data gives the number 8. A text without the separator would be stored whole.
    Grava(aba, QStringLiteral("Espécie Doc."), item.left(item.indexOf(QLatin1String(" - "))), tpString);
    Grava(aba, QStringLiteral("Num. Espécie Doc."), aba.cbbEspecieDoc->currentData().toInt(), tpFloat);
    Grava(aba, QStringLiteral("Aceite"), aba.cbbAceite->currentText(), tpString);
}

void TfrmParametros::GravaInstrucoes(const AbaDeConta& aba) {
    // Goes by the lines the tab has, 6 on Bradesco and 4 on Santander, and writes empty ones too,
    // so a line the clerk erased is not left out.
    for (int i = 0; i < aba.edtInstrucoes.size(); ++i)
        Grava(aba, QStringLiteral("Instrucoes%1").arg(i + 1), aba.edtInstrucoes[i]->text().trimmed(), tpString);
}

void TfrmParametros::GravaBradesco() {
    const AbaDeConta& a = m_bradesco;
    // The field names must be the same, accents included, as those Le asks for.
    const auto texto = [&](const char* campo, const QLineEdit* edt) { GravaTexto(a, campo, edt); };
    texto("Local de Pagamento", a.edtLocalPagamento);
    texto("Cedente", a.edtCedente);
    texto("Endereço Cedente", a.edtEnderecoCedente);
    Grava(a, QStringLiteral("Cód. Empresa"), a.edtCodEmpresa->Valor(), tpFloat);
    texto("Cód. Cedente", a.edtCodCedente);
    texto("CNPJ do Cedente", a.edtCNPJCedente);
    texto("Cód. Agência", a.edtAgencia);
    texto("Conta do Cedente", a.edtConta);
    texto("Carteira", a.edtCarteira);
    GravaEspecieEAceite(a);
    GravaInstrucoes(a);
}

void TfrmParametros::GravaSantander() {
    const AbaDeConta& a = m_santander;
    const auto texto = [&](const char* campo, const QLineEdit* edt) { GravaTexto(a, campo, edt); };
    Grava(a, QStringLiteral("Cód. Empresa"), a.edtCodEmpresa->Valor(), tpFloat);
    texto("Local de Pagamento", a.edtLocalPagamento);
    texto("Cedente", a.edtCedente);
    texto("CNPJ do Cedente", a.edtCNPJCedente);
    texto("Convênio", a.edtConvenio);
    texto("Cód. Cedente", a.edtConta);  // the account is the beneficiary's code here
    texto("Endereço Cedente", a.edtEnderecoCedente);
    texto("Cód. Agência", a.edtAgencia);
    texto("Conta do Cedente", a.edtConta);
    texto("Carteira", a.edtCarteira);
    GravaEspecieEAceite(a);
    GravaInstrucoes(a);
    // One row, three columns: whether PIX is used, the kind of key (1 to 5) and the key.
    const bool pix = chkUtilizarPix->isChecked();
    const int tipo = qrv::ui::opcaoMarcada(*rgPix);
    Grava(a, QStringLiteral("PIX"), pix, tpBoolean);
    // Position 2 is written as 3, the reverse of the loading step. With PIX off the kind and the
    // key are both passed as null.
    Grava(a, QStringLiteral("PIX"), pix ? QVariant(tipo + 1) : QVariant(), tpInteger);
    QVariant chave;
    // "(11)22222-3333" is written as "11222223333", while an e-mail keeps its characters and loses
    // only the spaces around it.
    if (pix) chave = edtChavePix->inputMask().isEmpty() ? edtChavePix->text().trimmed() : RetornaNumeros(edtChavePix->text());
    Grava(a, QStringLiteral("PIX"), chave, tpString);
}

bool TfrmParametros::FormCloseQuery() {
    // One question covers both tabs, so agreeing discards the typing in either of them, including
    // the tab not on show.
    if (!m_bradesco.alterada && !m_santander.alterada) return true;
    return MSG_SIM_NAO(kDescartaAlteracoesParametros + QStringLiteral("Deseja fechar a janela e descartá-los?"), true) ==
           qrv::ui::mrYes;
}
