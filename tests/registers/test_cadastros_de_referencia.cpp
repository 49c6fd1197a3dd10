// The small reference registers, each through its own window as the main menu opens it: one
// walk over every register's description (include, find, alter, delete), then what tells some of
// them apart (first-list sizes, searches from the beginning, required names).
#include "CadastroDeReferenciaTeste.h"


using qrv::registers::DescricoesDeReferencia;
using qrv::ui::Resposta;

namespace {

// The names come from the registers' own descriptions, so the walks below follow that list without
// naming the registers again. QLatin1String reads the name byte by byte, so a class name has to
// stay within Latin-1.
QStringList classes() {
    QStringList nomes;
    for (const auto& d : DescricoesDeReferencia()) nomes << QLatin1String(d.classe);
    return nomes;
}

}  // namespace

TEST_F(CadastroDeReferencia, EveryRegisterIncludesFindsAltersAndDeletes) {
    // The fixed count keeps a lost description from passing unseen as a shorter loop. Adding a
    // register means raising this number.
    ASSERT_EQ(classes().size(), 14);
    for (const QString& classe : classes()) {
        SCOPED_TRACE(classe.toStdString());
        auto& j = abre(classe);
        EXPECT_EQ(QString(j.metaObject()->className()), classe);
        // Include: apostrophes are ordinary letters of a name.
        inclui("São Tomé D'Ávila");
        ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        const QString sqlNome = "SELECT " + colunaDoNome() + " FROM " + tabela();
        EXPECT_EQ(valor(sqlNome).toString(), "São Tomé D'Ávila");
        // The table holds just this one row so far, so the key can be read without a condition.
        // From the next insert on, the key is what tells the two rows apart.
        const int id = valor("SELECT " + chave() + " FROM " + tabela()).toInt();
        EXPECT_EQ(j.ChaveID, id);
        EXPECT_EQ(j.Op, TOperacao::b);
        EXPECT_EQ(nomesListados(), QStringList{"São Tomé D'Ávila"});

        // Find, accents and letter case ignored (from the beginning of the name).
        insereDireto("Outro nome");
        procura("SAO TOME d'avila");
        EXPECT_EQ(nomesListados(), QStringList{"São Tomé D'Ávila"});
        EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: 1");

        // Alter the found record.
        clica("tbtAltera");
        // Asserted rather than expected: typing and saving in the wrong state would make the
        // checks after it meaningless.
        ASSERT_EQ(j.Op, TOperacao::u);
        EXPECT_EQ(j.ChaveID, id);
        digitaNome("Sant'Ana");
        clica("tbtGrava");
        EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(valor(sqlNome + " WHERE " + chave() + " = :id", {{"id", id}}).toString(), "Sant'Ana");

        // Delete it.
        procura("sant'ana");
        ASSERT_EQ(nomesListados(), QStringList{"Sant'Ana"});
        // The answer is set before the click because the question comes up while the click is
        // still being handled.
        dialogos->responde(Resposta::Sim);
        clica("tbtExclui");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM " + tabela() + " WHERE " + chave() + " = :id", {{"id", id}}).toInt(), 0);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM " + tabela()).toInt(), 1);  // the other row stays
        EXPECT_EQ(dialogos->ultimaMensagem(), "Deseja realmente excluir este cadastro?");
        // The recorded question has to go, or the next register's first check, that no message was
        // shown, would fail on it.
        dialogos->limpa();
    }
}

TEST_F(CadastroDeReferencia, TheFirstListShowsTheRegistersOwnNumberOfRowsInNameOrder) {
    // A limit of 0 stands for a list without a limit. This walk follows the map and not classes(),
    // so a new register is covered here once it has an entry.
    const std::map<QString, int> limites{{"TfrmCadCartorio", 20},         {"TfrmCadEstadoCivil", 100},
                                         {"TfrmCadProfissao", 25},        {"TfrmCadReligiao", 100},
                                         {"TfrmCadTipoAposentadoria", 0}, {"TfrmCadTipoJazigo", 20},
                                         {"TfrmCadTipoEvento", 20},       {"TfrmCadTipoSepultamento", 20},
                                         {"TfrmCadTipoItem", 20},         {"TfrmCadTipoProtocolo", 20},
                                         {"TfrmCadTipoAnexo", 25},
                                         {"TfrmCadStatus", 20},           {"TfrmCadTipoContrato", 20},
                                         {"TfrmCadServicoPrestado", 30}};
    for (const auto& [classe, limite] : limites) {
        SCOPED_TRACE(classe.toStdString());
        abre(classe);
        const int linhas = 105;
        // The rows go in from 105 down to 1, so the order of insertion is the reverse of the name
        // order and cannot pass for it. The zeros in front make text order equal number order:
        // unpadded, "Nome 10" would come before "Nome 2". With 105 rows even the limit of 100 has
        // to cut.
        for (int i = linhas; i >= 1; --i) insereDireto(QString("Nome %1").arg(i, 3, 10, QChar('0')));
        janela.reset();
        abre(classe);
        const QStringList nomes = nomesListados();
        EXPECT_EQ(nomes.size(), limite == 0 ? linhas : limite);  // the retirement types: every row
        EXPECT_EQ(nomes.value(0), "Nome 001");
        EXPECT_EQ(nomes.value(1), "Nome 002");
        // A search lists every match, beyond the first list's size.
        procura("nome");
        EXPECT_EQ(nomesListados().size(), linhas);
    }
}

TEST_F(CadastroDeReferencia, NotaryPlotAndEventTypesFindNamesFromTheBeginningTheOthersAnywhere) {
    const QStringList doInicio{"TfrmCadCartorio", "TfrmCadTipoJazigo", "TfrmCadTipoEvento"};
    for (const QString& classe : classes()) {
        SCOPED_TRACE(classe.toStdString());
        abre(classe);
        // Both names match "sao" once accents and case are ignored; they differ in where the word
        // stands. A search from the beginning therefore loses "Vila Sao Jorge" and keeps "SÃO
        // Bento".
        insereDireto("SÃO Bento");
        insereDireto("Vila Sao Jorge");
        procura("sao");
        const QStringList esperados =
            doInicio.contains(classe) ? QStringList{"SÃO Bento"} : QStringList{"SÃO Bento", "Vila Sao Jorge"};
        EXPECT_EQ(nomesListados(), esperados);
    }
}

TEST_F(CadastroDeReferencia, AnEmptyNameIsRefusedWithTheRegistersMessage) {
    // Being in this map decides which branch a register takes below: those with an entry must
    // refuse the name with exactly this text, the two without one must save it.
    const std::map<QString, QString> mensagens{
        {"TfrmCadCartorio", "O Nome do Cartório é Obrigatório!"},
        {"TfrmCadEstadoCivil", "O nome do Estado Cívil Não pode ser Nulo!"},
        {"TfrmCadProfissao", "O nome da Profissão Não pode ser Nulo!"},
        {"TfrmCadReligiao", "O nome da religião Não pode ser Nulo!"},
        {"TfrmCadTipoJazigo", "O nome do tipo de jazigo é obrigatório!"},
        {"TfrmCadTipoEvento", "Informe o Nome do Tipo do Evento!"},
        {"TfrmCadTipoSepultamento", "O nome do Tipo de Sepultamento é Obrigatório!"},
        {"TfrmCadTipoItem", "O nome do Tipo de Item é obrigatório!"},
        {"TfrmCadTipoProtocolo", "O nome do Tipo de Protocolo é Obrigatório!"},
        {"TfrmCadTipoAnexo", "O nome do Tipo de Anexo Não pode estar vazio!"},
        {"TfrmCadStatus", "O Nome do Status é Obrigatório!"},
        {"TfrmCadServicoPrestado", "Informe o Nome do Serviço!"},
    };
    for (const QString& classe : classes()) {
        SCOPED_TRACE(classe.toStdString());
        abre(classe);
        // A null name and one of three blanks have to give the same outcome, so the registers that
        // refuse must not take blanks for a name.
        for (const QString& nome : {QString(), QString("   ")}) {
            dialogos->limpa();
            inclui(nome);
            if (mensagens.count(classe)) {
                EXPECT_EQ(dialogos->ultimaMensagem(), mensagens.at(classe));
                EXPECT_EQ(janela->Op, TOperacao::i);  // still on the data page, nothing lost
                EXPECT_EQ(valor("SELECT COUNT(*) FROM " + tabela()).toInt(), 0);
                clica("tbtCancela");
            } else {
                // The contract and retirement types check nothing before saving.
                EXPECT_TRUE(dialogos->mensagens().empty());
                EXPECT_EQ(janela->Op, TOperacao::b);
            }
        }
    }
}
