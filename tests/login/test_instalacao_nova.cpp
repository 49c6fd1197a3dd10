// A new installation as the program leaves it after its first run, used through its windows only,
// by their named controls, as a clerk does: the cemetery's structure, a holder with an address, a
// plan and a contract, its booklet and a slip printed with a bar code that reads back; a burial on
// the contract with its declaration; and a cremation. The only rows the test writes itself are what
// the administrator writes outside the program (the branch's bank), each said where it is written.
#include "app/Local.h"
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "app/login/uPrimeiraExecucao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmCad_SPComum.h"
#include "app/windows/ufrmMontaListBox.h"
#include "billing/ufrmLancarParcelaManutencao.h"
#include "contracts/ufrmCadContrato.h"
#include "events/ufrmCadCremacao.h"
#include "events/ufrmCadEvento.h"
#include "events/ufrmGavetasContrato.h"
#include "events/ufrmLocalizaFalecidoMembro.h"
#include "platform/db/Query.h"
#include "platform/report/preview/ufrmPreview.h"
#include "platform/ui/FloatEdt.h"
#include "registers/ufrmCadPessoaFisica.h"
#include "registers/ufrmLocalizaJazigo.h"
#include "support/ArquivosLidos.h"
#include "support/MouseETecladoDeTeste.h"
#include "support/TesteComBanco.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <stdexcept>

using namespace qrv::janelas;

using qrv::login::PreparaPrimeiraExecucao;

namespace {

// A control of a window by its name; a missing one ends the test.
template <class T>
T* controleNovo(const QWidget& janela, const QString& nome) {
    T* c = janela.findChild<T*>(nome);
    if (!c) throw std::runtime_error("no control " + nome.toStdString());
    return c;
}

class InstalacaoNova : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        ASSERT_TRUE(pasta.isValid());
        defineAgora(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        // The first run as the program makes it: the administrator from the environment.
        qputenv("QRV_ADMIN_LOGIN", "admin");
        qputenv("QRV_ADMIN_SENHA", "Admin#2026x");
        QString erro;
        ASSERT_TRUE(PreparaPrimeiraExecucao(con(), erro)) << erro.toStdString();
        qunsetenv("QRV_ADMIN_LOGIN");
        ASSERT_TRUE(local->Fazer_Login("admin", "Admin#2026x")) << dialogos->ultimaMensagem().toStdString();
        local->SelecionaOperacoes();
        dialogos->limpa();
    }
    void TearDown() override {
        janelas.clear();
        TesteComBanco::TearDown();
    }

    // ---- Windows as the menu opens them ----

    // The window of the menu's class `classe`, shown; it lives until the test ends.
    template <class T = TfrmCad_SPComum>
    T& abre(const char* classe) {
        const TClasseJanela* c = RegistroDeJanelas::procura(QString::fromLatin1(classe));
        if (!c) throw std::runtime_error(std::string("no window ") + classe);
        std::unique_ptr<TfrmSimples> janela(c->cria());
        T* tipada = dynamic_cast<T*>(janela.get());
        if (!tipada) throw std::runtime_error(std::string("another class: ") + classe);
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->show();
        janelas.push_back(std::move(janela));
        return *tipada;
    }
    // Saves the window's record; nothing may be refused.
    void grava(TfrmCad& janela, const char* oQue) {
        dialogos->limpa();
        janela.tbtGrava->click();
        ASSERT_EQ(janela.Op, TOperacao::b) << oQue << ": " << dialogos->ultimaMensagem().toStdString();
    }
    static QLineEdit* edit(const QWidget& j, const char* nome) { return controleNovo<QLineEdit>(j, QString::fromLatin1(nome)); }
    static QComboBox* lista(const QWidget& j, const char* nome) { return controleNovo<QComboBox>(j, QString::fromLatin1(nome)); }
    static QAbstractButton* botao(const QWidget& j, const char* nome) {
        return controleNovo<QAbstractButton>(j, QString::fromLatin1(nome));
    }
    // The item chosen as the user chooses it (the window hears the choice).
    static void escolhe(QComboBox* c, const QString& texto) {
        const int i = c->findText(texto);
        if (i < 0) throw std::runtime_error("no item " + texto.toStdString() + " in " + c->objectName().toStdString());
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static void digita(QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        teste::digita(e, texto);
    }
    // The next register opened as a picker: finds `texto` by its first search column and confirms the row.
    void escolheNoCadastro(const QString& texto) {
        dialogos->aoAbrirModal([texto](QDialog& d) {
            auto& p = dynamic_cast<TfrmCad_SPComum&>(d);
            if (p.Op == TOperacao::i) p.tbtCancela->click();
            p.cmbLocalizaPor->setCurrentIndex(0);
            p.EdtTextoLocaliza->setText(texto);
            p.BtnLocaliza->click();
            p.btnOK->click();
            return p.result();
        });
    }
    // The next pick-one list: picks the row `texto`.
    void escolheNaLista(const QString& texto) {
        dialogos->aoAbrirModal([texto](QDialog& d) {
            auto& l = dynamic_cast<TfrmMontaListBox&>(d);
            for (int i = 0; i < l.lsbLista->count(); ++i)
                if (l.lsbLista->item(i)->text() == texto) l.lsbLista->setCurrentRow(i);
            l.btnCOnfirma->click();
            return l.result();
        });
    }
    // The next plot locator: the plot `codigo` of the place found and confirmed.
    void escolheJazigo(const QString& codigo) {
        dialogos->aoAbrirModal([codigo](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaJazigo&>(d);
            escolhe(l.cbbLocal, "PARQUE DA SAUDADE");
            l.EdtTextoLocaliza->setText(codigo);
            teste::aperta(l.EdtTextoLocaliza, Qt::Key_Return);
            l.btnOk->click();
            return l.result();
        });
    }
    // The next preview: exported to PDF by its own export button; the file's path.
    QString exportaAVisualizacao(const QString& nome) {
        const QString pdf = pasta.filePath(nome);
        dialogos->aoAbrirModal([](QDialog& d) {
            dynamic_cast<qrv::report::TfrmPreview&>(d).findChild<QAction*>("actExportaPdf")->trigger();
            return QDialog::Accepted;
        });
        dialogos->aoAbrirModal([pdf](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(pdf);
            return QDialog::Accepted;
        });
        return pdf;
    }
    int conta(const QString& sql) { return valor(sql).toInt(); }

    // ---- What a clerk registers on a new installation ----

    // The address of the holder and of the signatory: a city of Ceará, its district and a street with
    // its CEP, each in its register, each parent picked in the parent's register.
    void cadastraEndereco() {
        auto& cidades = abre("TfrmCadCidade");
        cidades.tbtInclui->click();
        digita(edit(cidades, "EdtNmCidade"), "Fortaleza");
        escolheNoCadastro("Ceará");
        botao(cidades, "btnEstado")->click();
        grava(cidades, "cidade");

        auto& bairros = abre("TfrmCadBairro");
        bairros.tbtInclui->click();
        digita(edit(bairros, "EdtNmBairro"), "Centro");
        escolheNoCadastro("Fortaleza");
        botao(bairros, "BtnCidade")->click();
        grava(bairros, "bairro");

        auto& ruas = abre("TfrmCadLogradouro");
        ruas.tbtInclui->click();
        digita(edit(ruas, "edtNmLogradouro"), "Rua das Flores");
        digita(edit(ruas, "edtCdCEP"), "60025100");
        escolheNoCadastro("Centro");
        botao(ruas, "BtnBairro")->click();
        grava(ruas, "logradouro");
    }

    // The holder: a natural person with a valid CPF.
    void cadastraPessoa(const QString& nome, const QString& cpf) {
        auto& pessoas = abre("TfrmCadPessoaFisica");
        pessoas.tbtInclui->click();
        digita(edit(pessoas, "EdtNmPessoa"), nome);
        digita(edit(pessoas, "EdtCdCPF"), cpf);
        digita(edit(pessoas, "EdtCdRG"), "2002-CE");
        grava(pessoas, "pessoa");
    }

    // The place of the branch the first run made, a sector and block, a plot type, a plot with one
    // drawer, a maintenance plan and a contract type.
    void cadastraCemiterio() {
        auto& locais = abre("TfrmCadLocal");
        locais.tbtInclui->click();
        digita(edit(locais, "edtNmLocal"), "Parque da Saudade");
        digita(edit(locais, "edtNmLocalCompleto"), "Cemitério Parque da Saudade");
        escolhe(lista(locais, "cbbFilial"), "MATRIZ");
        grava(locais, "local");

        auto& setores = abre("TfrmCadSetorAla");
        setores.tbtInclui->click();
        escolhe(lista(setores, "cbbLocal"), "PARQUE DA SAUDADE");
        digita(edit(setores, "edtSetorAla"), "S1");
        grava(setores, "setor");

        auto& quadras = abre("TfrmCadQuadraBloco");
        quadras.tbtInclui->click();
        escolhe(lista(quadras, "cbbLocal"), "PARQUE DA SAUDADE");
        escolheNaLista("S1");
        botao(quadras, "btnSetorSala")->click();
        digita(edit(quadras, "edtQuadraBloco"), "Q1");
        grava(quadras, "quadra");

        auto& tipos = abre("TfrmCadTipoJazigo");
        tipos.tbtInclui->click();
        digita(edit(tipos, "edtNome"), "JAZIGO DUPLO");
        grava(tipos, "tipo de jazigo");

        auto& jazigos = abre("TfrmCadJazigo");
        jazigos.tbtInclui->click();
        digita(edit(jazigos, "edtJazigo"), "101");
        escolhe(lista(jazigos, "cbbLocal"), "PARQUE DA SAUDADE");
        escolheNaLista("S1");
        botao(jazigos, "btnSetor")->click();
        escolheNaLista("Q1");
        botao(jazigos, "btnQuadra")->click();
        escolhe(lista(jazigos, "cbbTipo"), "JAZIGO DUPLO");
        grava(jazigos, "jazigo");

        auto& gavetas = abre("TfrmCadGaveta");
        gavetas.tbtInclui->click();
        digita(edit(gavetas, "edtGaveta"), "G1");
        escolheJazigo("101");
        botao(gavetas, "btnJazigo")->click();
        grava(gavetas, "gaveta");

        auto& planos = abre("TfrmCadPlanoManutencao");
        planos.tbtInclui->click();
        digita(edit(planos, "edtNome"), "Plano Bronze");
        controleNovo<TFloatEdt>(planos, "edtValor")->setText("48,90");
        controleNovo<QToolButton>(planos, "btnAtual")->click();
        grava(planos, "plano");

        auto& tiposDeContrato = abre("TfrmCadTipoContrato");
        tiposDeContrato.tbtInclui->click();
        digita(edit(tiposDeContrato, "edtNome"), "CONCESSÃO PERPÉTUA");
        grava(tiposDeContrato, "tipo de contrato");
    }

    // The contract of the holder on the plot, with the residence address; its booklet launched from
    // March to December. The contract register, left open.
    TfrmCadContrato& cadastraContrato(const QString& titular) {
        auto& contratos = abre<TfrmCadContrato>("TfrmCadContrato");
        contratos.tbtInclui->click();
        escolhe(lista(contratos, "cbbLocal"), "PARQUE DA SAUDADE");
        escolhe(lista(contratos, "cbbTipo"), "CONCESSÃO PERPÉTUA");
        escolhe(lista(contratos, "cbbPlano"), "Plano Bronze");
        escolheJazigo("101");
        botao(contratos, "btnJazigo")->click();
        edit(contratos, "edtDefinicao")->setText("02/03/2026");
        escolheNoCadastro(titular);
        botao(contratos, "BtnPessoaFisica")->click();
        escolhe(lista(contratos, "cmbEstadoReside"), "CE");
        escolhe(lista(contratos, "cmbCidadeReside"), "Fortaleza");
        escolhe(lista(contratos, "cmbBairroReside"), "Centro");
        escolhe(lista(contratos, "cmbLogradouroReside"), "Rua das Flores");
        digita(edit(contratos, "edtNumeroReside"), "120");
        dialogos->limpa();
        contratos.tbtGrava->click();
        EXPECT_GT(contratos.ChaveID, 0) << dialogos->ultimaMensagem().toStdString();
        return contratos;
    }
    void lancaCarne(TfrmCadContrato& contratos) {
        contratos.pgcDados->setCurrentWidget(contratos.findChild<QWidget*>("tbsFaturasManutencao"));
        dialogos->aoAbrirModal([](QDialog& d) {
            auto& l = dynamic_cast<TfrmLancarParcelaManutencao&>(d);
            l.cbbTipoLancamento->setCurrentIndex(l.cbbTipoLancamento->findText("MENSAL"));
            EXPECT_EQ(l.EdtFim->text(), "12/2026");  // no setting of the group: December of the year
            l.btnOK->click();
            return l.result();
        });
        dialogos->limpa();
        botao(contratos, "btnLancarFaturas")->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Faturas Lançadas com Sucesso!");
    }

    QTemporaryDir pasta;
    std::vector<std::unique_ptr<TfrmSimples>> janelas;
};

}  // namespace

TEST_F(InstalacaoNova, AClerkReachesAPrintedSlipWhoseBarCodeReadsBack) {
    cadastraEndereco();
    cadastraPessoa("Ana Souza", "52998224725");
    cadastraCemiterio();
    TfrmCadContrato& contratos = cadastraContrato("Ana Souza");
    ASSERT_GT(contratos.ChaveID, 0);
    lancaCarne(contratos);

    // The slip settings of the company's own Bradesco account ("Parâmetros").
    auto& parametros = abre<TfrmSimples>("TfrmParametros");
    escolhe(lista(parametros, "cbbEmpresaBradesco"), "Quorvanel");
    digita(edit(parametros, "edtLocalPagamentoBradesco"), "Pagável em qualquer banco até o vencimento");
    digita(edit(parametros, "edtCedenteBradesco"), "Quorvanel Cemitérios Ltda");
    digita(edit(parametros, "edtEnderecoCedenteBradesco"), "Rua das Flores, 900, Centro, Fortaleza, CE, 60025-100");
    digita(edit(parametros, "edtCNPJCedenteBradesco"), "11222333000181");
    digita(edit(parametros, "edtAgenciaBradesco"), "12345");
    digita(edit(parametros, "edtContaBradesco"), "00123456");
    digita(edit(parametros, "edtCodCedenteBradesco"), "7654321P");
    digita(edit(parametros, "edtCarteiraBradesco"), "09");
    escolhe(lista(parametros, "cbbEspecieDocBradesco"), "DM - Duplicata Mercantil");
    dialogos->limpa();
    botao(parametros, "btnSalvar")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Parâmetros gravados.");

    // Written by the administrator outside the program, as the README says: the branch's slip bank
    // (tbgFilial.idBanco), here the own Bradesco account the first run listed among the banks.
    ASSERT_EQ(valor("SELECT nmBanco FROM tbgBanco WHERE idBanco = 6").toString(), "BRADESCO QRV");
    qrv::db::Query administrador(con());
    administrador.setSql("UPDATE tbgFilial SET idBanco = 6 WHERE nmFilial = 'MATRIZ'");
    administrador.exec();

    // "Gerar Boleto" on the April installment of the booklet, then "Boleto de Manutenção".
    contratos.pgcDados->setCurrentWidget(contratos.findChild<QWidget*>("tbsFaturasManutencao"));
    QTreeWidget* parcelas = contratos.lsvFaturasManutencao;
    QStringList referencias;
    for (int i = 0; i < parcelas->topLevelItemCount(); ++i) referencias << parcelas->topLevelItem(i)->text(0);
    // The monthly installments of March to December and the year's single installment.
    EXPECT_EQ(referencias.join(' '), "03/2026 00/2026 04/2026 05/2026 06/2026 07/2026 08/2026 09/2026 10/2026 11/2026 12/2026");
    QTreeWidgetItem* abril = nullptr;
    for (int i = 0; i < parcelas->topLevelItemCount(); ++i)
        if (parcelas->topLevelItem(i)->text(0) == "04/2026") abril = parcelas->topLevelItem(i);
    ASSERT_NE(abril, nullptr);
    abril->setCheckState(0, Qt::Checked);
    dialogos->limpa();
    contratos.popOpcoesFatCarne->findChild<QAction*>("GerarBoleto1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Boletos Gerados com Sucesso.");
    const QString codigo = valor("SELECT B.cdCodBarras FROM braBoletoQuorvanel B JOIN cntFatura F ON F.idFatura = B.idFatura "
                                 "WHERE F.cdReferencia = '04/2026'")
                               .toString();
    ASSERT_EQ(codigo.size(), 44);

    for (int i = 0; i < parcelas->topLevelItemCount(); ++i)
        if (parcelas->topLevelItem(i)->text(0) == "04/2026") parcelas->topLevelItem(i)->setCheckState(0, Qt::Checked);
    const QString pdf = exportaAVisualizacao("boleto.pdf");
    dialogos->limpa();
    contratos.popImprimir->findChild<QAction*>("BoletodeManutencao1")->trigger();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    ASSERT_EQ(dialogos->modaisPendentes(), 0);
    const teste::PdfLido lido = teste::lePdf(pdf, pasta.filePath("boleto"));
    EXPECT_EQ(lido.codigos, QStringList{codigo});
    EXPECT_TRUE(lido.texto.contains("Ana Souza")) << lido.texto.toStdString();
}

// The burial the first run's event types allow: the deceased typed in and put into the plot's drawer,
// with its declaration; an exhumation of the same deceased, also of the first run's types, is held
// back by the five-year rule.
TEST_F(InstalacaoNova, AClerkRecordsABurialWithItsDeclarationAndTheExhumationRuleHolds) {
    cadastraEndereco();
    cadastraPessoa("Ana Souza", "52998224725");
    cadastraCemiterio();
    TfrmCadContrato& contratos = cadastraContrato("Ana Souza");
    ASSERT_GT(contratos.ChaveID, 0);
    const QString numero = edit(contratos, "EdtCdContrato")->text().trimmed();

    auto& eventos = abre<TfrmCadEvento>("TfrmCadEvento");
    const auto contrato = [&] {
        dialogos->aoAbrirModal([numero](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaContratoQuorv&>(d);
            l.EdtLocaliza->setText(numero);
            l.EdtLocalizaKeyDown();
            return l.qry.isEmpty() ? 2 : 1;
        });
        botao(eventos, "btnContrato")->click();
    };
    eventos.tbtInclui->click();
    EXPECT_EQ(lista(eventos, "CmbTipo")->count(), 7);  // the first run's types, cremations too
    escolhe(lista(eventos, "CmbTipo"), "INUMAÇÃO");
    edit(eventos, "edtDataEvento")->setText("02/03/2026");
    edit(eventos, "edtHora")->setText("10:30");
    contrato();
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& g = dynamic_cast<TfrmGavetasContrato&>(d);
        for (int i = 0; i < g.lstGavetas->topLevelItemCount(); ++i)
            if (g.lstGavetas->topLevelItem(i)->text(0) == "G1") g.lstGavetas->setCurrentItem(g.lstGavetas->topLevelItem(i));
        g.btnOk->click();
        return g.result();
    });
    eventos.pgcDados->setCurrentIndex(1);
    botao(eventos, "btnGaveta")->click();
    digita(edit(eventos, "edtNomeFalecido"), "José da Silva");
    edit(eventos, "edtFalecimento")->setText("01/03/2026");
    grava(eventos, "sepultamento");
    EXPECT_EQ(valor("SELECT F.nmFalecido || '|' || E.idTipoEvento FROM qrvEvento E JOIN qrvFalecido F ON F.idFalecido = E.idFalecido "
                    "JOIN qrvGaveta G ON G.idGaveta = E.idGaveta AND G.idFalecido = F.idFalecido WHERE G.cdGaveta = 'G1'")
                  .toString(),
              "José da Silva|1");

    // "Imprimir" > "Declaração de Sepultamento" of the saved burial.
    const QString pdf = exportaAVisualizacao("declaracao.pdf");
    dialogos->limpa();
    eventos.findChild<QAction*>("DeclaracaodeSepultamento1")->trigger();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    ASSERT_EQ(dialogos->modaisPendentes(), 0);
    const QString declaracao = teste::textoDoPdf(pdf).simplified();
    EXPECT_TRUE(declaracao.contains("José da Silva", Qt::CaseInsensitive)) << declaracao.toStdString();

    // The exhumation the day after: the deceased picked among the contract's, held back.
    eventos.tbtInclui->click();
    escolhe(lista(eventos, "CmbTipo"), "EXUMAÇÃO");
    edit(eventos, "edtDataEvento")->setText("03/03/2026");
    edit(eventos, "edtHora")->setText("08:00");
    contrato();
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& f = dynamic_cast<TfrmLocalizaFalecidoMembro&>(d);
        if (f.lstGavetas->topLevelItemCount() > 0) f.lstGavetas->setCurrentItem(f.lstGavetas->topLevelItem(0));
        f.btnOk->click();
        return f.result();
    });
    eventos.pgcDados->setCurrentIndex(1);
    botao(eventos, "btnNomeFalecido")->click();
    EXPECT_EQ(edit(eventos, "edtNomeFalecido")->text(), "José da Silva");
    dialogos->limpa();
    eventos.tbtGrava->click();
    EXPECT_TRUE(dialogos->mostrou("A exumação ainda não pode ser realizada!")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvEvento"), 1);
}

// The cremation register offers the first run's cremation types; a cremation of a whole body with
// its signatory and the signatory's street.
TEST_F(InstalacaoNova, AClerkRecordsACremation) {
    cadastraEndereco();
    cadastraPessoa("Ana Souza", "52998224725");
    auto& cremacoes = abre<TfrmCadCremacao>("TfrmCadCremacao");
    cremacoes.tbtInclui->click();
    QStringList tipos;
    for (int i = 0; i < lista(cremacoes, "CmbTipo")->count(); ++i) tipos << lista(cremacoes, "CmbTipo")->itemText(i);
    EXPECT_EQ(tipos, QStringList({"--ESCOLHA UM TIPO", "CREMAÇÃO", "CREMAÇÃO DE MEMBRO"}));
    escolheNoCadastro("Ana Souza");
    botao(cremacoes, "btnSignatarioPF")->click();
    escolhe(lista(cremacoes, "cmbEstado"), "CE");
    escolhe(lista(cremacoes, "cmbCidade"), "Fortaleza");
    escolhe(lista(cremacoes, "cmbBairro"), "Centro");
    escolhe(lista(cremacoes, "cmbLogradouro"), "Rua das Flores");
    escolhe(lista(cremacoes, "CmbTipo"), "CREMAÇÃO");
    edit(cremacoes, "edtDataEvento")->setText("02/03/2026");
    edit(cremacoes, "edtHoraInicio")->setText("09:15");
    edit(cremacoes, "edtHoraFinal")->setText("11:05");
    digita(edit(cremacoes, "edtNumero"), "120");
    cremacoes.pgcDados->setCurrentIndex(1);
    digita(edit(cremacoes, "edtNomeFalecido"), "Maria das Dores");
    edit(cremacoes, "edtFalecimento")->setText("01/03/2026");
    grava(cremacoes, "cremação");
    EXPECT_EQ(valor("SELECT F.nmFalecido || '|' || T.nmTipoEvento || '|' || P.nmPessoa FROM qrvCremacao C "
                    "JOIN qrvFalecido F ON F.idFalecido = C.idFalecido JOIN qrvTipoEvento T ON T.idTipoEvento = C.idTipoEvento "
                    "JOIN tbgPessoa P ON P.idPessoa = C.idPessoaSignatario")
                  .toString(),
              "Maria das Dores|CREMAÇÃO|Ana Souza");
}
