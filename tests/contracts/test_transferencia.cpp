// The transfer of a concession: the checks before a save, the window with its holder pickers,
// address cascade and heirs, the save's single transaction, and the term printed afterwards.
#include "TransferenciaDeTeste.h"
#include "app/GeralValidacao.h"
#include "contracts/TransferenciaDeConcessao.h"
#include "contracts/ufrmEscolherPessoasContrato.h"
#include "contracts/ufrmListaConcessaoImpressao.h"
#include "contracts/ufrmTransferenciaConcessao.h"
#include "platform/db/Transaction.h"
#include "registers/ufrmCadPessoaFisica.h"
#include "registers/ufrmCadPessoaJuridica.h"
#include "support/MouseETecladoDeTeste.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <chrono>
#include <thread>

using namespace qrv::contratos;

namespace {

// Drives the transfer of a concession at two levels: through the real windows, with modal pickers
// answered by handlers queued beforehand, and directly through VerificaCamposObrigatorios and
// GravaTransferencia. Names used here without a declaration, such as contrato, titular, rua and
// ruaNova, come from the base fixture. The helpers split the same way: abre, escolhePessoa,
// preenche and herdeiro act on a window, while dados and daTitularPara build the record that the
// functions take.
class Transferencia : public TransferenciaDeTeste {
protected:
    // The window as the contract register opens it.
    std::unique_ptr<TfrmTransferenciaConcessao> abre(bool emVida) {
        auto frm = std::make_unique<TfrmTransferenciaConcessao>();
        frm->idContrato = contrato;
        // Zero means no linked plan contract, so the person buttons open the person registers. The
        // linked-plan test overwrites this after abre returns, which works because the choice of
        // picker is made at the click.
        frm->idContratoPlano = 0;
        frm->idPessoaAnterior = titular;
        frm->idLogradouroAnterior = rua;
        frm->Contrato = QString::number(numero);
        frm->flEmVida = emVida;
        frm->show();
        return frm;
    }
    // The next person picker (natural or legal): the clerk leaves the new person, clicks the row of
    // `id` in the list and confirms it with OK.
    void escolhePessoa(int id) {
        // This queues the answer and returns at once; the handler runs later, when the button
        // click opens the modal. It must therefore come before the click, and `id` is captured by
        // value because this call has ended by then. The cast goes to the common base of both
        // registers, so one helper serves natural and legal persons; a different dialog would
        // throw std::bad_cast.
        dialogos->aoAbrirModal([id](QDialog& d) {
            auto& p = dynamic_cast<TfrmCad_SPComum&>(d);
            clicaNaPessoa(p, id);
            p.btnOK->click();
            return p.result();
        });
    }
    static void clicaNaPessoa(TfrmCad_SPComum& p, int id) {
        // A picker that opens already inserting a new person has to leave that mode before a row
        // of the list can be chosen.
        if (p.Op == TOperacao::i) p.tbtCancela->click();
        for (int linha = 0; linha < p.QRY.recordCount(); ++linha) {
            // The dataset is moved to read the id and the grid is then set to the same row number,
            // so this relies on the grid showing the rows in dataset order.
            p.QRY.moveTo(linha);
            if (p.QRY.asInteger("idPessoa") != id) continue;
            p.dbg->setCurrentIndex(p.dbg->model()->index(linha, 0));
            return;
        }
        ADD_FAILURE() << "pessoa " << id << " fora da lista do seletor";
    }
    // The natural-person holder's required fields and the new address.
    void preenche(TfrmTransferenciaConcessao& frm) {
        // Both check digits of this CPF are right: the first nine digits give 0 and the first ten
        // give 5, hence the ending 05. The person's own record may have an empty CPF, in which
        // case this typed value is what the save has to write.
        frm.EdtCPF->setText("39053344705");
        frm.EdtDtNascimento->setText("10/03/1980");
        frm.EdtCdTelefones_PF->setText("85 99999-0000");
        frm.edtnmPai->setText("José Lima");
        frm.edtnmMae->setText("Maria Lima");
        // The order matters: each choice narrows the next list, from state to city to district to
        // street, so a street looked up first would not be there to choose.
        escolhe(frm.cmbEstadoReside, "CE");
        escolhe(frm.cmbCidadeReside, "Fortaleza");
        escolhe(frm.cmbBairroReside, "Aldeota");
        escolhe(frm.cmbLogradouroReside, "Avenida Santos Dumont");
        frm.EdtNnReside->setText("1500");
    }
    void herdeiro(TfrmTransferenciaConcessao& frm, const QString& nome, const QString& cpf, const QString& rg,
                  const QString& parentesco) {
        // Used for accepted and refused heirs alike. All four inputs are written on each call, so
        // values left behind by a refused heir cannot leak into the next one.
        frm.edtHerdeiro->setText(nome);
        frm.edtCPFHerdeiro->setText(cpf);
        frm.edtRGHerdeiro->setText(rg);
        escolhe(frm.cbbParentesco, parentesco);
        frm.btnAdd->click();
    }
    // Counts the whole table, not one contract's rows, so the expected 0 or 1 depends on the test
    // starting with no transfers stored.
    int transferencias() { return valor("SELECT COUNT(*) FROM qrvTransferenciaConcessao").toInt(); }
    // A complete transfer from the contract's first holder to `idPessoa`.
    DadosDaTransferencia daTitularPara(int idPessoa, const QString& nome, const QString& cpf) const {
        // Names Ana as the holder being replaced, whoever holds the contract by the time of the
        // save. The two-workstation tests need exactly that: the claim is true when the record is
        // built and stale when it is saved.
        DadosDaTransferencia d = dados();
        d.idPessoaAnterior = titular;
        d.idPessoa = idPessoa;
        d.nome = nome;
        d.cpf = cpf;
        return d;
    }
    // A complete record that passes every check.
    DadosDaTransferencia dados() const {
        // The flags for kind of person and for in life are left at their defaults. The plain
        // record is checked for a CPF, so the default is a natural person, and the legal cases
        // must switch flPessoaFisica off. The new holder here is Ana herself, which the field
        // checks accept; tests that save replace her or set the previous holder.
        DadosDaTransferencia d;
        d.idContrato = contrato;
        d.idPessoa = titular;
        d.nome = "Ana Souza";
        d.cpf = "39053344705";
        d.nascimento = "10/03/1980";
        d.telefones = "85 3333-1111";
        d.idLogradouro = ruaNova;
        d.numero = "10";
        return d;
    }
};

}  // namespace

// Follows one transfer from end to end: the new holder is created inside the picker, the form and
// two heirs are filled in, the save is read back table by table, and the term is printed from the
// stored rows.
TEST_F(Transferencia, AfterDeathToANewPersonWithTwoHeirsIsSavedWholeReadBackAndPrinted) {
    auto frm = abre(false);
    EXPECT_EQ(frm->windowTitle(), "Transferência de Concessão");
    EXPECT_TRUE(frm->pnlHerdeiros->isVisible());
    EXPECT_EQ(frm->cbbParentesco->itemText(0), "--ESCOLHA UM PARENSTESCO");
    EXPECT_EQ(frm->cbbCidadeNascimento->currentText().toStdString(), "-- NÃO DEFINIDA -");
    EXPECT_EQ(frm->cmbLogradouroReside->currentText(), "-- Selecione um Logradouro -");

    // The new holder is registered in the person register opened as a picker.
    local->Permissoes << "102022000" << "102022001";
    // The register must open ready to insert, and as a plain person rather than as a contract
    // holder. Saving is enough to hand the new person back; no OK click follows, unlike when an
    // existing row is picked.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmCadPessoaFisica&>(d);
        EXPECT_TRUE(p.Inclui);
        EXPECT_FALSE(p.IncluiTitular);
        ctl<QLineEdit>(p, "EdtNmPessoa")->setText("Carlos Lima");
        p.tbtGrava->click();
        return p.result();
    });
    frm->btnPessoaFisica->click();
    const int novoTitular = frm->idPessoa;
    // An id of 0 would mean the picker returned nobody, and the rest of the test would then fail
    // for misleading reasons, so it stops here.
    ASSERT_GT(novoTitular, 0) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(frm->EdtPessoaFisica->text(), "Carlos Lima");
    preenche(*frm);
    // The postcode was never typed: it follows from the street chosen in preenche, as does
    // idLogradouro.
    EXPECT_EQ(frm->EdtCepReside->text(), "60150-160");
    EXPECT_EQ(frm->idLogradouro, ruaNova);
    herdeiro(*frm, "Pedro Lima", "15350946056", "2004123456789", "Filho(a)");
    herdeiro(*frm, "Joana Lima", "71428793860", "MG-12.345.678", "Cônjuge");
    ASSERT_EQ(frm->lsvLista->topLevelItemCount(), 2);
    // An accepted heir empties the inputs and puts the kinship back on entry 0, the prompt, which
    // counts as no choice if Add is pressed again.
    EXPECT_EQ(frm->edtHerdeiro->text(), "");
    EXPECT_EQ(frm->cbbParentesco->currentIndex(), 0);

    frm->btnGravar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Transferência Gravada com Sucesso!");
    EXPECT_EQ(frm->result(), qrv::ui::mrOk);
    const int idT = frm->idT;
    ASSERT_GT(idT, 0);

    // Read back: person, contract, transfer, heirs and history.
    EXPECT_EQ(valor("SELECT cdCPF FROM tbgPessoaFisica WHERE idPessoa = :p", {{"p", novoTitular}}).toString(), "39053344705");
    EXPECT_EQ(valor("SELECT cdTelefones FROM tbgPessoa WHERE idPessoa = :p", {{"p", novoTitular}}).toString(), "85 99999-0000");
    // The transfer changes the contract row itself, not just the transfer table: holder, street,
    // house number and mother's name are all replaced by what the window held.
    EXPECT_EQ(doContrato("idPessoa", contrato).toInt(), novoTitular);
    EXPECT_EQ(doContrato("idLogradouro", contrato).toInt(), ruaNova);
    EXPECT_EQ(doContrato("nnEndereco", contrato).toString(), "1500");
    EXPECT_EQ(doContrato("nmMae", contrato).toString(), "Maria Lima");
    // Joining the columns checks them in one comparison. The closing 0 is flEmVida, since the
    // window was opened for a transfer after death.
    EXPECT_EQ(valor("SELECT idPessoaAnterior || '|' || idPessoaNova || '|' || idLogradouroAnterior || '|' || "
                    "idLogradouroNovo || '|' || flEmVida FROM qrvTransferenciaConcessao WHERE idTransferencia = :t",
                    {{"t", idT}}).toString(),
              QStringLiteral("%1|%2|%3|%4|0").arg(titular).arg(novoTitular).arg(rua).arg(ruaNova));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvHerdeirosTransferencia WHERE idTransferencia = :t", {{"t", idT}}).toInt(), 2);
    // An RG longer than ten characters keeps its whole text.
    EXPECT_EQ(valor("SELECT cdRG FROM qrvHerdeirosTransferencia WHERE nmHerdeiro = 'Pedro Lima'").toString(), "2004123456789");
    // A history line reads as kind, text and user id joined by bars; the text differs between the
    // after-death and in-life transfers.
    EXPECT_EQ(historico(contrato).last(), QStringLiteral("U|Transferência de Concessão em Pós Morte|%1").arg(usuario));

    // The term: offered for the transfer just made, after death, with both heirs.
    TfrmListaConcessaoImpressao lista;
    // Both ids are set before show(), because the list is filled for them as the window appears;
    // idTransferencia narrows it to the transfer just saved.
    lista.idContrato = contrato;
    lista.idTransferencia = idT;
    lista.show();
    ASSERT_EQ(lista.lsvLista->topLevelItemCount(), 1);
    EXPECT_EQ(lista.lsvLista->topLevelItem(0)->text(0), "06/05/2024");
    EXPECT_EQ(lista.lsvLista->topLevelItem(0)->text(1), "Ana Souza");
    EXPECT_EQ(lista.lsvLista->topLevelItem(0)->text(2), "Carlos Lima");
    lista.lsvLista->setCurrentItem(lista.lsvLista->topLevelItem(0));
    QString texto;
    // The reader has to be in place before the print click, because the text can be taken only
    // while the preview is open.
    leAoVisualizar(lista.frxReport, texto);
    lista.btnImprimir->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    // The pieces come from different sources: stored CPFs are printed with their punctuation, the
    // new holder's name in capitals although it was registered as Carlos Lima, and the date from
    // the tests' clock. "Masculino" was chosen neither in the picker nor in preenche, so it is a
    // default carried through to the term.
    for (const char* trecho : {"TERMO DE TRANSFERÊNCIA DE CONCESSÃO DE JAZIGO", "HERDEIROS", "Ana Souza", "CPF nº 111.444.777-35",
                               "CARLOS LIMA", "CPF nº 390.533.447-05", "nascido(a) em 10/03/1980", ", Sexo: Masculino",
                               "Avenida Santos Dumont", "101, Quadra: Q1 e setor: S1", "Pedro Lima", "153.509.460-56",
                               "2004123456789", "Joana Lima", "714.287.938-60", "6 de maio de 2024", "FUNCIONÁRIO(A) ATENDENTE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
}

TEST_F(Transferencia, AFailingHeirStepRollsBackHolderContractAndTransfer) {
    // Registered with an empty CPF on purpose: if the person's update survived the rollback, the
    // CPF typed in the window would show up in this record.
    const int novoTitular = pessoa("Carlos Lima", "");
    auto frm = abre(false);
    escolhePessoa(novoTitular);
    frm->btnPessoaFisica->click();
    preenche(*frm);
    herdeiro(*frm, "Pedro Lima", "15350946056", "123", "Filho(a)");
    // The kinship degree is removed by another workstation before the save.
    qrv::db::Query apaga(con());
    // The row goes after the heir has been added, so the window still holds a kinship id that no
    // longer exists. The window's own checks pass and the failure comes from the database, while
    // the heir is being stored.
    apaga.setSql("DELETE FROM tbgParentesco WHERE idParentesco = :p");
    apaga.bind("p", filho).exec();
    // Taken just before the save and compared as a whole afterwards, so a history line left by the
    // failed save would be noticed.
    const QStringList antes = historico(contrato);

    frm->btnGravar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro Ao Gerar a Transferência \nO herdeiro Pedro Lima foi recusado.");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(frm->idT, 0);
    EXPECT_TRUE(frm->isVisible());  // what was typed stays for another try
    EXPECT_NE(frm->result(), qrv::ui::mrOk);
    EXPECT_EQ(doContrato("idPessoa", contrato).toInt(), titular);
    EXPECT_EQ(doContrato("idLogradouro", contrato).toInt(), rua);
    EXPECT_TRUE(valor("SELECT cdCPF FROM tbgPessoaFisica WHERE idPessoa = :p", {{"p", novoTitular}}).toString().isEmpty());
    EXPECT_EQ(transferencias(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvHerdeirosTransferencia").toInt(), 0);
    EXPECT_EQ(historico(contrato), antes);
}

// Each case spoils a record that otherwise passes and expects one message and one field to return
// to. Order shows where two checks would fail: the legal person without a CNPJ has no company name
// either, and the CNPJ is reported first; a birth date in the future is also under age, and the
// future date is what gets reported.
TEST_F(Transferencia, TheChecksRefuseInTheirOrderWithTheirMessages) {
    struct Caso {
        const char* nome;
        std::function<void(DadosDaTransferencia&)> muda;
        QString mensagem;
        CampoDaTransferencia campo;
    };
    // The hour counts as well as the day. For someone born on 07/05/2006, 6574 days and 9 hours
    // have passed, or 6574.375 days, short of the 6574.5 that make 18 periods. At noon the same
    // birth date would already count as eighteen and the "seventeen" case would fail.
    const QDateTime agora(QDate(2024, 5, 6), QTime(9, 0));
    const std::vector<Caso> casos = {
        {"no holder", [](DadosDaTransferencia& d) { d.idPessoa = 0; }, "Informe o Novo Titular!", CampoDaTransferencia::Titular},
        {"zero CPF", [](DadosDaTransferencia& d) { d.cpf = "00000000000"; },
         "O CPF Do Titular é Obrigatório E/OU foi Informado Errado!", CampoDaTransferencia::CPF},
        {"wrong CPF", [](DadosDaTransferencia& d) { d.cpf = "39053344704"; },
         "O CPF Do Titular é Obrigatório E/OU foi Informado Errado!", CampoDaTransferencia::CPF},
        {"no birth date", [](DadosDaTransferencia& d) { d.nascimento = "  /  /    "; },
         "A data de Nascimento é Obrigatório E/OU foi Informado inválida!", CampoDaTransferencia::Nascimento},
        {"future birth date", [](DadosDaTransferencia& d) { d.nascimento = "07/05/2050"; },
         "A data de Nascimento Não pode ser uma Data Futura!", CampoDaTransferencia::Nascimento},
        {"seventeen", [](DadosDaTransferencia& d) { d.nascimento = "07/05/2006"; },
         "O Novo Titular Não pode Ser Menor de Idade!", CampoDaTransferencia::Nascimento},
        {"no telephone", [](DadosDaTransferencia& d) { d.telefones = "  "; },
         "Informe Pelo Menos Um telefone para Contato!", CampoDaTransferencia::Telefones},
        {"legal: no CNPJ", [](DadosDaTransferencia& d) { d.flPessoaFisica = false; },
         "O CNPJ Do Titular é Obrigatório E/OU foi Informado Errado!", CampoDaTransferencia::CNPJ},
        {"legal: no company name", [](DadosDaTransferencia& d) { d.flPessoaFisica = false; d.cnpj = "11222333000181"; },
         "Informe a razão Social!", CampoDaTransferencia::RazaoSocial},
        {"no street", [](DadosDaTransferencia& d) { d.idLogradouro = 0; }, "Informe o Novo Endereço!",
         CampoDaTransferencia::Logradouro},
        {"no number", [](DadosDaTransferencia& d) { d.numero = " "; }, "Informe o Nº do Endereço!", CampoDaTransferencia::Numero},
    };
    // An empty result means accepted. This has to hold before the cases run; otherwise a case
    // could be refused for something other than the field it spoils.
    EXPECT_FALSE(VerificaCamposObrigatorios(dados(), agora));
    for (const Caso& c : casos) {
        // A fresh copy per case keeps one case's change from reaching the next.
        DadosDaTransferencia d = dados();
        c.muda(d);
        const auto recusa = VerificaCamposObrigatorios(d, agora);
        // Stops here when nothing was refused, because the next lines dereference the result.
        ASSERT_TRUE(recusa) << c.nome;
        EXPECT_EQ(recusa->mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(recusa->campo, c.campo) << c.nome;
    }
    // Heirs are not required, not even after death.
    DadosDaTransferencia semHerdeiros = dados();
    semHerdeiros.flEmVida = false;
    EXPECT_FALSE(VerificaCamposObrigatorios(semHerdeiros, agora));
}

TEST_F(Transferencia, TheEighteenthBirthdayCountsFromNoonWithFourLeapDays) {
    // Born 01/03/2005: 18 years hold 6574 days (four leap days), 18 periods 6574.5.
    const QDate nascimento(2005, 3, 1);
    // A period is 365.25 days. One second before noon the age is just under 6574.5 days, so 17
    // whole periods; at noon 6574.5 / 365.25 is exactly 18.
    EXPECT_EQ(IdadeEmPeriodos(nascimento, QDateTime(QDate(2023, 3, 1), QTime(11, 59, 59))), 17);
    EXPECT_EQ(IdadeEmPeriodos(nascimento, QDateTime(QDate(2023, 3, 1), QTime(12, 0))), 18);
    DadosDaTransferencia d = dados();
    d.nascimento = "01/03/2005";
    // The save's check follows the same count, so on the birthday itself the holder is refused at
    // 11:00 and accepted at 12:00.
    EXPECT_TRUE(VerificaCamposObrigatorios(d, QDateTime(QDate(2023, 3, 1), QTime(11, 0))));
    EXPECT_FALSE(VerificaCamposObrigatorios(d, QDateTime(QDate(2023, 3, 1), QTime(12, 0))));
}

TEST_F(Transferencia, HeirsAreCheckedAddedAndRemovedWithTheDeleteKey) {
    auto frm = abre(false);
    struct Caso {
        QString nome, cpf, rg, parentesco, mensagem;
        QWidget* foco;
    };
    // The cases keep pointers to the window's own inputs, so the window is opened before the table
    // is built and must outlive it. The kinship prompt is picked by its text, to show that it is
    // treated as no choice.
    const std::vector<Caso> casos = {
        {"", "15350946056", "1", "Filho(a)", "Informe o Nome do Herdeiro!", frm->edtHerdeiro},
        {"Pedro", "00000000000", "1", "Filho(a)", "O CPF é Obrigatório E/OU foi Informado Errado!", frm->edtCPFHerdeiro},
        {"Pedro", "15350946056", " ", "Filho(a)", "O RG é Obrigatório!", frm->edtRGHerdeiro},
        {"Pedro", "15350946056", "1", "--ESCOLHA UM PARENSTESCO", "O PARENTESCO é Obrigatório!", frm->cbbParentesco},
    };
    for (const Caso& c : casos) {
        herdeiro(*frm, c.nome, c.cpf, c.rg, c.parentesco);
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        // The window is asked for its own focus widget, which answers even when the window is not
        // the active one; the application-wide query would not.
        EXPECT_EQ(frm->focusWidget(), c.foco) << c.mensagem.toStdString();
        EXPECT_EQ(frm->lsvLista->topLevelItemCount(), 0);
    }
    herdeiro(*frm, "Pedro", "15350946056", "1", "Filho(a)");
    herdeiro(*frm, "Joana", "71428793860", "2", "Cônjuge");
    // The key is sent straight to the list, so it needs no keyboard focus. sendEvent returns after
    // the event is handled, which is why an event on the stack is enough.
    const auto tecla = [&frm] {
        QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(frm->lsvLista, &apaga);
    };
    // With nothing selected the key must remove nobody. The count afterwards confirms it: two
    // heirs, two presses, one heir left.
    frm->lsvLista->clearSelection();
    tecla();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione o Herdeiro que Deseja Remover!");
    frm->lsvLista->setCurrentItem(frm->lsvLista->topLevelItem(0));
    tecla();
    ASSERT_EQ(frm->lsvLista->topLevelItemCount(), 1);
    EXPECT_EQ(frm->lsvLista->topLevelItem(0)->text(0), "Joana");
    EXPECT_EQ(frm->lsvLista->topLevelItem(0)->text(3), "Cônjuge");
}

TEST_F(Transferencia, InLifeToALegalPersonHidesTheHeirsAndPrintsTheInLifeTerm) {
    // A legal person takes two rows under one idPessoa: the common one, with flPessoaFisica 0, and
    // the company one with its name and CNPJ. The window needs both to show the company.
    const int empresa = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica, cdTelefones) VALUES ('Lima Ltda', 0, '85 3000-0000') "
                               "RETURNING idPessoa", {});
    insere("INSERT INTO tbgPessoaJuridica (idPessoa, nmRazaoSocial, cdCNPJ) VALUES (:p, 'LIMA COMERCIO LTDA', '11222333000181') "
           "RETURNING idPessoa", {{"p", empresa}});
    auto frm = abre(true);
    EXPECT_FALSE(frm->pnlHerdeiros->isVisible());
    escolhePessoa(empresa);
    frm->btnPessoaJuridica->click();
    EXPECT_FALSE(frm->flPessoaFisica);
    EXPECT_EQ(frm->EdtRazaoSocial->text(), "LIMA COMERCIO LTDA");
    EXPECT_EQ(frm->pgcTitular->currentIndex(), 1);
    // The address is chosen here step by step because preenche would also type the natural
    // person's fields.
    escolhe(frm->cmbEstadoReside, "CE");
    escolhe(frm->cmbCidadeReside, "Fortaleza");
    escolhe(frm->cmbBairroReside, "Aldeota");
    escolhe(frm->cmbLogradouroReside, "Avenida Santos Dumont");
    frm->EdtNnReside->setText("7");
    frm->btnGravar->click();
    ASSERT_GT(frm->idT, 0) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(historico(contrato).last(), QStringLiteral("U|Transferência de Concessão em Vida|%1").arg(usuario));
    // A company has no parents, and the contract stores that as NULL rather than as empty text.
    EXPECT_TRUE(doContrato("nmPai", contrato).isNull());

    TfrmListaConcessaoImpressao lista;
    lista.idContrato = contrato;
    lista.idTransferencia = frm->idT;
    lista.show();
    lista.lsvLista->setCurrentItem(lista.lsvLista->topLevelItem(0));
    QString texto;
    leAoVisualizar(lista.frxReport, texto);
    lista.btnImprimir->click();
    EXPECT_TRUE(texto.contains("transfere em vida")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("LIMA COMERCIO LTDA"));
    EXPECT_TRUE(texto.contains("CNPJ nº")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("11.222.333/0001-81"));
    EXPECT_FALSE(texto.contains("HERDEIROS"));
}

TEST_F(Transferencia, TheListHoldsOneAllOrNoTransfersAndTheTermFollowsTheKindChosen) {
    // Two transfers: in life, then after death without heirs.
    const int segundo = pessoa("Carlos Lima", "39053344705");
    // One record serves both transfers. It starts as in life by default; the second save below
    // changes the holders, the CPF and the kind.
    DadosDaTransferencia d = dados();
    d.idPessoaAnterior = titular;
    d.idLogradouroAnterior = rua;
    d.idPessoa = segundo;
    d.nome = "Carlos Lima";
    GravaTransferencia(con(), d, usuario, "maria");
    // The clock moves on between the saves so the two transfers carry different dates, which is
    // how the lists below tell them apart.
    defineAgora(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    // Carlos is the holder after the first save, so he must be named as the previous one; naming
    // Ana again would be refused as a changed holder.
    d.idPessoaAnterior = segundo;
    d.idPessoa = titular;
    d.nome = "Ana Souza";
    d.cpf = "11144477735";
    d.flEmVida = false;
    const int segunda = GravaTransferencia(con(), d, usuario, "maria");

    // Three states are told apart: idTransferencia left untouched lists all the contract's
    // transfers, a real id lists that one, and an explicit 0 lists none. The untouched default
    // therefore cannot be 0, and `definida` exists to leave it alone.
    const auto listados = [this](int idTransferencia, bool definida) {
        TfrmListaConcessaoImpressao lista;
        lista.idContrato = contrato;
        if (definida) lista.idTransferencia = idTransferencia;
        lista.show();
        QStringList datas;
        for (int i = 0; i < lista.lsvLista->topLevelItemCount(); ++i) datas << lista.lsvLista->topLevelItem(i)->text(0);
        return datas;
    };
    EXPECT_EQ(listados(0, false), (QStringList{"06/05/2024", "01/06/2024"}));
    EXPECT_EQ(listados(segunda, true), QStringList{"01/06/2024"});
    EXPECT_TRUE(listados(0, true).isEmpty());

    // Nothing chosen: the message; the after-death transfer without heirs prints the after-death term.
    TfrmListaConcessaoImpressao lista;
    lista.idContrato = contrato;
    lista.show();
    lista.btnImprimir->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione a Transferência que Deseja Imprimir!");
    // The list runs from the oldest to the newest, so row 1 is the after-death transfer of
    // 01/06/2024.
    lista.lsvLista->setCurrentItem(lista.lsvLista->topLevelItem(1));
    QString texto;
    leAoVisualizar(lista.frxReport, texto);
    lista.btnImprimir->click();
    // Printing stores the chosen row's transfer in the window, although the window was opened
    // without one.
    EXPECT_EQ(lista.idTransferencia, segunda);
    EXPECT_TRUE(texto.contains("Em razão do falecimento de Carlos Lima")) << texto.toStdString();
}

TEST_F(Transferencia, TheTermNamesThePlotAndBothAddressesWithTheirNumbers) {
    const int novoTitular = pessoa("Carlos Lima", "39053344705");
    DadosDaTransferencia d = dados();
    d.idPessoaAnterior = titular;
    d.idLogradouroAnterior = rua;
    // The old house number travels in the transfer record beside the old street, so the term can
    // still print it once the contract holds the new address.
    d.nnEnderecoAnterior = "12";
    d.idPessoa = novoTitular;
    d.nome = "Carlos Lima";
    d.numero = "1500";
    ASSERT_GT(GravaTransferencia(con(), d, usuario, "maria"), 0);

    TfrmListaConcessaoImpressao lista;
    lista.idContrato = contrato;
    lista.show();
    ASSERT_EQ(lista.lsvLista->topLevelItemCount(), 1);
    // visualItemRect gives viewport coordinates, so the click goes to the viewport rather than to
    // the tree itself.
    teste::clica(lista.lsvLista->viewport(), lista.lsvLista->visualItemRect(lista.lsvLista->topLevelItem(0)).center());
    QString texto;
    // Reads the first prepared page while the preview is open. Joining the texts and collapsing
    // the white space lets a phrase match even when the report breaks it over lines or objects.
    dialogos->aoAbrirModal([&lista, &texto](QDialog&) {
        texto = lista.frxReport.prepared().texts(0).join(' ').simplified();
        return 0;
    });
    teste::clica(lista.btnImprimir);
    for (const char* trecho : {"residente à Rua das Flores, nº 12, bairro Centro", "jazigo 101, Quadra: Q1 e setor: S1,",
                               "residente à Avenida Santos Dumont, nº 1500, bairro Aldeota"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
}

TEST_F(Transferencia, AHolderChangedByAnotherWorkstationRefusesTheSaveNamingTheNewHolder) {
    // The same refusal is expected from both windows. Only the start of the message is compared
    // because it goes on after "enquanto", and the window must stay open with no transfer id.
    const auto recusada = [this](TfrmTransferenciaConcessao& frm) {
        preenche(frm);
        frm.btnGravar->click();
        EXPECT_TRUE(dialogos->ultimaMensagem().startsWith(
            "Erro Ao Gerar a Transferência \nO titular deste contrato passou a ser Bruno Alves enquanto"))
            << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(frm.idT, 0);
        EXPECT_TRUE(frm.isVisible());
    };
    const int carlos = pessoa("Carlos Lima", "");
    const int bruno = pessoa("Bruno Alves", "15350946056");
    // A window opened while Ana holds the contract...
    auto aberta = abre(true);
    escolhePessoa(carlos);
    aberta->btnPessoaFisica->click();
    // ... when another workstation transfers it to Bruno and commits.
    {
        // A separate connection to the same database plays the other workstation; its transfer is
        // stored before the first window tries to save.
        qrv::db::Connection c2;
        ASSERT_TRUE(c2.open(banco->alvo()));
        GravaTransferencia(c2, daTitularPara(bruno, "Bruno Alves", "15350946056"), usuario, "maria");
        c2.close();
    }
    // Taken after Bruno's transfer, so his history line belongs to the baseline and just the two
    // refused saves are being measured.
    const QStringList antes = historico(contrato);
    recusada(*aberta);
    // A window opened afterwards from the register's row, which still shows Ana.
    auto depois = abre(true);
    escolhePessoa(carlos);
    depois->btnPessoaFisica->click();
    // This window was opened after the change but still names Ana as the previous holder, so it is
    // refused too: what matters is the holder found at the save, not when the window was opened.
    recusada(*depois);

    EXPECT_EQ(transferencias(), 1);
    EXPECT_EQ(doContrato("idPessoa", contrato).toInt(), bruno);
    EXPECT_EQ(historico(contrato), antes);
}

TEST_F(Transferencia, TheMobileTypedCountsAsAPhoneAndIsSavedWithTheNewHolder) {
    const auto digitos = [](const QString& t) { return RetornaNumeros(t); };
    const int bruna = pessoa("Bruna Alves", "15350946056");
    insere("UPDATE tbgPessoa SET cdFoneSMS = '85900001111' WHERE idPessoa = :p RETURNING idPessoa", {{"p", bruna}});
    const int carlos = pessoa("Carlos Lima", "");
    auto frm = abre(true);
    // The chosen holder's mobile is shown, and leaves with that holder.
    escolhePessoa(bruna);
    frm->btnPessoaFisica->click();
    // Compared by digits because the field's mask adds punctuation even when no number is present.
    EXPECT_EQ(digitos(frm->medtFoneSMS->text()), "85900001111");
    escolhePessoa(carlos);
    frm->btnPessoaFisica->click();
    // If Bruna's number stayed in the field, the save would write it to Carlos's record.
    EXPECT_EQ(digitos(frm->medtFoneSMS->text()), "");
    preenche(*frm);
    // Removes the landline that preenche typed, leaving the mobile as the one telephone that can
    // satisfy the check.
    frm->EdtCdTelefones_PF->clear();

    // The clerk tabs into the mobile (the caret goes to its first blank) and types it.
    const auto digitaCelular = [&frm](const QString& numero) {
        // The focus event is sent by hand because a window that is not active receives none from
        // setFocus(), and the caret is placed in response to it. Without that step the digits
        // could land at the wrong place in the mask.
        frm->medtFoneSMS->clear();
        frm->medtFoneSMS->setFocus();
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(frm->medtFoneSMS, &entrada);
        digita(frm->medtFoneSMS, numero);
    };

    // A mobile typed only in part is refused.
    digitaCelular("8591");
    // Four of the eleven digits are in: the mask keeps its brackets and hyphen, and the blanks are
    // dropped from the text. A partly typed mobile is refused instead of being taken as absent.
    EXPECT_EQ(frm->medtFoneSMS->text(), "(85)91-");
    frm->btnGravar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Celular Contato SMS Preenchido Incompleto!");
    EXPECT_EQ(frm->focusWidget(), frm->medtFoneSMS);
    EXPECT_EQ(transferencias(), 0);

    // The whole mobile is the holder's one telephone, saved with the holder.
    digitaCelular("85912345678");
    frm->btnGravar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Transferência Gravada com Sucesso!");
    // The mobile is stored as bare digits, without the mask, and the emptied landline field
    // becomes NULL.
    EXPECT_EQ(valor("SELECT cdFoneSMS FROM tbgPessoa WHERE idPessoa = :p", {{"p", carlos}}).toString(), "85912345678");
    EXPECT_TRUE(valor("SELECT cdTelefones FROM tbgPessoa WHERE idPessoa = :p", {{"p", carlos}}).isNull());
    EXPECT_EQ(doContrato("idPessoa", contrato).toInt(), carlos);
}

TEST_F(Transferencia, TheChosenHolderIsCheckedAndItsListsLoaded) {
    // Inserted before "Solteiro" so that it is the first real entry under the prompt, where a
    // mix-up between "first entry" and "nothing chosen" would show.
    const int casado = insere("INSERT INTO tbgEstadoCivil (dsEstadoCivil) VALUES ('Casado') RETURNING idEstadoCivil", {});
    insere("INSERT INTO tbgEstadoCivil (dsEstadoCivil) VALUES ('Solteiro') RETURNING idEstadoCivil", {});
    const int outro = pessoa("Carlos Lima", "11144477735");  // the current holder's CPF
    insere("UPDATE tbgPessoaFisica SET idEstadoCivil = :e, dtNascimento = '1980-03-10 00:00:00', flMasculino = 0, "
           "idCidadeNascimento = :c WHERE idPessoa = :p RETURNING idPessoa",
           {{"e", casado}, {"c", fortaleza}, {"p", outro}});
    // A second state with a single city, so that after changing the birth state the city list
    // holds exactly two entries: the prompt and Campinas.
    cidade("Campinas", estado("São Paulo", "SP"));
    const int falecido = pessoa("Rui Lima", "");
    insere("UPDATE tbgPessoaFisica SET dtFalecimento = '2024-01-01 00:00:00' WHERE idPessoa = :p RETURNING idPessoa",
           {{"p", falecido}});
    auto frm = abre(true);

    // A deceased person picked in the register is refused.
    dialogos->aoAbrirModal([falecido](QDialog& d) {
        // The register lets the deceased person be picked and confirmed; the refusal comes
        // afterwards from the transfer window, which keeps idPessoa at 0.
        auto& p = dynamic_cast<TfrmCadPessoaFisica&>(d);
        clicaNaPessoa(p, falecido);
        p.btnOK->click();
        EXPECT_EQ(p.EdtDtFalecimento->text(), "01/01/2024");
        return p.result();
    });
    frm->btnPessoaFisica->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Pessoa escolhida é falecida. Não é possível alterar.");
    EXPECT_EQ(frm->idPessoa, 0);

    // A holder whose CPF holds other contracts is warned of them and loaded.
    escolhePessoa(outro);
    frm->btnPessoaFisica->click();
    // The CPF is the same as Ana's, so her contract is listed. This is a notice and not a refusal:
    // the person is loaded all the same.
    EXPECT_EQ(dialogos->ultimaMensagem(),
              QStringLiteral("ATENÇÃO: \nEste CPF está vinculado ao(s) seguinte(s) contrato(s):\n%1 - Titular\n").arg(numero));
    EXPECT_EQ(frm->idPessoa, outro);
    EXPECT_EQ(frm->EdtDtNascimento->text(), "10/03/1980");
    EXPECT_EQ(frm->cbbFlMasculino->currentText(), "Feminino");
    EXPECT_EQ(frm->cbbEstadoCivil->currentText(), "Casado");  // the first real entry stays a choice
    EXPECT_EQ(frm->cbbEstadoNascimento->currentText(), "CE");
    EXPECT_EQ(frm->cbbCidadeNascimento->currentText(), "Fortaleza");
    // Another birth state leaves the city to the user.
    escolhe(frm->cbbEstadoNascimento, "SP");
    // The city that came with the person belongs to CE, so it cannot remain once the state is SP.
    EXPECT_EQ(frm->cbbCidadeNascimento->currentText().toStdString(), "-- NÃO DEFINIDA -");
    EXPECT_EQ(frm->cbbCidadeNascimento->count(), 2);
}

TEST_F(Transferencia, WithALinkedPlanContractTheHolderComesFromItsPersons) {
    // The plan contract 3210 with a living holder and a deceased dependant, linked to the contract.
    const int vivo = pessoa("Dependente Vivo", "15350946056");
    const int morto = pessoa("Dependente Falecido", "71428793860");
    insere("UPDATE tbgPessoaFisica SET dtFalecimento = '2024-01-01 00:00:00' WHERE idPessoa = :p RETURNING idPessoa",
           {{"p", morto}});
    const int plano = insere("INSERT INTO cntContrato (cdContrato, idPessoa) VALUES (3210, :p) RETURNING idContrato", {{"p", vivo}});
    insere("INSERT INTO cntDependente (idContrato, idPessoa) VALUES (:c, :p) RETURNING idDependente", {{"c", plano}, {"p", morto}});
    // The link is stored in the contract as well as set on the window below, so the database and
    // the window agree about the plan.
    insere("UPDATE qrvContrato SET idContratoPlano = :p WHERE idContrato = :c RETURNING idContrato", {{"p", plano}, {"c", contrato}});
    auto frm = abre(true);
    // Set after abre, which puts 0 here; a value other than 0 makes the button open the list of
    // the plan contract's persons instead of the register.
    frm->idContratoPlano = plano;
    frm->ContratoPlano = "3210";
    // Picks by the name in the first column and confirms. The list offers the deceased dependant
    // too, so the refusal has to come after the choice.
    const auto escolheNaLista = [this](const QString& nome) {
        dialogos->aoAbrirModal([nome](QDialog& d) {
            auto& p = dynamic_cast<TfrmEscolherPessoasContrato&>(d);
            EXPECT_EQ(p.lblObrim->text(), "3210");
            for (int i = 0; i < p.LSV->topLevelItemCount(); ++i)
                if (p.LSV->topLevelItem(i)->text(0) == nome) p.LSV->setCurrentItem(p.LSV->topLevelItem(i));
            p.btnOk->click();
            return p.result();
        });
    };
    escolheNaLista("Dependente Falecido");
    frm->btnPessoaFisica->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Pessoa Escolhida é Falecida. Não é Possível Alterar.");
    EXPECT_EQ(frm->idPessoa, 0);
    escolheNaLista("Dependente Vivo");
    frm->btnPessoaFisica->click();
    EXPECT_EQ(frm->idPessoa, vivo);
    EXPECT_EQ(frm->EdtPessoaFisica->text(), "Dependente Vivo");
}

TEST_F(Transferencia, TwoWorkstationsTransferringOneContractAtOnceTheSecondWaitsAndIsRefused) {
    // The first workstation's transfer is written and its transaction kept open; the second one
    // transfers the same contract from its own connection meanwhile. It waits (on PostgreSQL for the
    // contract's row, on SQLite to begin its transaction) and then finds the holder changed.
    const DadosDaTransferencia primeira = daTitularPara(pessoa("Carlos Lima", "39053344705"), "Carlos Lima", "39053344705");
    // Both persons are created before the transaction opens; otherwise the second connection could
    // not see Bruno's row while the first transaction is still pending.
    const int bruno = pessoa("Bruno Alves", "15350946056");
    // This outer transaction surrounds the save, so the transfer stays uncommitted until the
    // commit further down.
    qrv::db::Transaction aberta(con());
    GravaTransferencia(con(), primeira, usuario, "maria");
    QString erro;
    std::thread outra([&] {
        qrv::db::Connection c2;
        // A failed assertion leaves just the lambda, not the test; `erro` then stays empty and the
        // check on its text fails.
        ASSERT_TRUE(c2.open(banco->alvo()));
        // An exception escaping a thread would end the whole program, so the refusal is kept as
        // text and checked in the main thread after the join, when nothing else writes to it.
        try {
            GravaTransferencia(c2, daTitularPara(bruno, "Bruno Alves", "15350946056"), usuario, "maria");
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        c2.close();
    });
    // Gives the second save time to start and wait. A slow machine does not break the test: a save
    // that begins after the commit finds Carlos as the holder and is refused just the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The commit must come before the join, because the other thread is waiting for this
    // transaction to end.
    aberta.commit();
    outra.join();
    EXPECT_TRUE(erro.startsWith("O titular deste contrato passou a ser Carlos Lima enquanto")) << erro.toStdString();
    EXPECT_EQ(transferencias(), 1);
    EXPECT_EQ(doContrato("idPessoa", contrato).toInt(), primeira.idPessoa);
}
