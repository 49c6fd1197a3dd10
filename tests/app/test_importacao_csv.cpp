// The CSV import into the sister programs' tables: rows as the pickers then read them, keys given by the
// file, and refusals that name the line and the column and leave the table as it was.
#include "app/ImportacaoCsv.h"
#include "platform/db/Query.h"
#include "support/TesteComBanco.h"

#include <QFile>
#include <QTemporaryDir>

using qrv::app::ImportaCsv;

namespace {

// Gives each import test a database from the base fixture and a temporary folder for its files. A
// test writes a CSV with arquivo, imports it, and then reads the tables back with plain SQL, so
// what is checked is the stored data and not only the importer's answer.
class ImportacaoCsv : public TesteComBanco {
protected:
    // Writes the bytes as they are, so a test controls the byte-order mark, line ends and
    // encoding. The file is closed when the function returns, which puts its content on disk
    // before the importer opens it.
    QString arquivo(const QByteArray& conteudo) {
        // The counter gives every file of a test a new name, so a second import never reads the
        // first one's content.
        const QString caminho = pasta.filePath(QStringLiteral("dados%1.csv").arg(++arquivos));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // Runs a statement directly, to prepare rows without going through the importer.
    void exec(const QString& sql) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.exec();
    }

    QTemporaryDir pasta;
    int arquivos = 0;
};

TEST_F(ImportacaoCsv, EmployeesAndCareersReachTheActiveEmployeeList) {
    // A byte-order mark, ";" fields, a quoted field holding the separator, a line break and a quote, an
    // empty field (Null), a header in another case and order, Windows line ends.
    auto r = ImportaCsv(con(), "DBFOLHA.FOLFUNCIONARIO",
                        arquivo("\xEF\xBB\xBF" "idFuncionario;CPF;nmfuncionario\r\n"
                                "10;12345678909;\"Souza; Ana \"\"Aninha\"\"\nda Silva\"\r\n"
                                "\r\n"
                                "11;;Bruno Lima\r\n"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The blank line is not counted, and the quoted field with a line break inside still belongs
    // to a single row.
    EXPECT_EQ(r.linhas, 2);
    // The table was asked for in capitals; the message uses the spelling from the accepted list.
    EXPECT_EQ(r.mensagem, "2 linha(s) importada(s) em dbFolha.folFuncionario.");
    EXPECT_EQ(valor("SELECT nmFuncionario FROM dbFolha.folFuncionario WHERE idFuncionario = 10").toString(),
              "Souza; Ana \"Aninha\"\nda Silva");
    // An empty field is stored as Null and not as empty text.
    EXPECT_TRUE(valor("SELECT cpf FROM dbFolha.folFuncionario WHERE idFuncionario = 11").isNull());

    // "," as the separator; dates in both forms, a career without end is active.
    r = ImportaCsv(con(), "dbFolha.folCarreira",
                   arquivo("idFuncionario,idFilial,dtInicio,dtFim\n10,1,2024-03-01,\n11,1,01/02/2023 08:30,31/12/2023\n"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(valor("SELECT nmFuncionario FROM dbFolha.vwCarreiraAtiva").toString(), "Souza; Ana \"Aninha\"\nda Silva");
    // Employee 11 has an end date in the past and stays out of the view, while the empty end date
    // of employee 10 keeps that career active.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM dbFolha.vwCarreiraAtiva").toInt(), 1);
    // The day comes first: 01/02/2023 is 1 February, and the time is kept.
    EXPECT_EQ(valor("SELECT dtInicio FROM dbFolha.folCarreira WHERE idFuncionario = 11").toDateTime(),
              QDateTime(QDate(2023, 2, 1), QTime(8, 30)));

    // The database's own numbering goes on past the keys the file gave.
    exec("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES ('Carla')");
    // The highest key in the file was 11, so the next is 12. A numbering left at its start would
    // later run into keys already taken.
    EXPECT_EQ(valor("SELECT idFuncionario FROM dbFolha.folFuncionario WHERE nmFuncionario = 'Carla'").toInt(), 12);
}

TEST_F(ImportacaoCsv, DestinationsSubjectsAndPaymentFormsWithTheirKinds) {
    // The destinations go in before the subjects that refer to them, and keep the keys of the
    // file, including the gap at 2.
    auto r = ImportaCsv(con(), "proDestino", arquivo("idDestino;nmDestino\n1;TI\n3;DIRETORIA\n"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    r = ImportaCsv(con(), "proAssuntoDestino", arquivo("dsAssunto;idDestino\nImpressora;1\n"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The join finds "TI" only if the subject kept the key 1 that the file gave its destination.
    EXPECT_EQ(valor("SELECT D.nmDestino FROM proAssuntoDestino A JOIN proDestino D ON D.idDestino = A.idDestino")
                  .toString(),
              "TI");
    r = ImportaCsv(con(), "tbgFormaPagamento",
                   arquivo("idFormaPagamento;nmFormaPagamento;flAvista;flQuorvanel\n1;DINHEIRO;1;1\n4;BOLETO;0;1\n"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // Only DINHEIRO has both flags; BOLETO is not paid at sight.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgFormaPagamento WHERE flQuorvanel = 1 AND flAvista = 1").toInt(), 1);
    // The financial system's payment types, as the write-off's documents offer them.
    r = ImportaCsv(con(), "finTipoPagamento",
                   arquivo("nmTipoPagamento;idFormaPagamentoAntiga;flExigeDadosCartao;flExibeNaTelaDeBaixa\n"
                           "Cartão de Crédito;2;1;1\nPIX;5;0;1\n"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // Both rows are offered on the screen and carry an old payment form key above zero, 2 and 5.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM finTipoPagamento WHERE flExibeNaTelaDeBaixa = 1 AND idFormaPagamentoAntiga > 0").toInt(), 2);
}

TEST_F(ImportacaoCsv, NotificationTypesWithTheirOwnKeysAndTheirReadings) {
    // The plan system's types keep their keys (4 is the contract's agreement type); a reading keeps
    // its time.
    auto r = ImportaCsv(con(), "cntTipoNotificacao", arquivo("idTipo;nmTipo;flQuorvanel\n4;Aviso de Débito;1\n9;Só do Plano;0\n"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The reading points to type 4, so the types have to be there first.
    r = ImportaCsv(con(), "cntHistoricoNotificacao",
                   arquivo("idTipo;dtLeitura;idUsuarioLer;idContratoQRV;idvendaQRV\n4;10/03/2024 17:45;7;12;\n"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The filter leaves out type 9, whose flag is 0, and the reading must reach its type through
    // the key from the file.
    EXPECT_EQ(valor("SELECT T.nmTipo FROM cntHistoricoNotificacao H JOIN cntTipoNotificacao T ON T.idTipo = H.idTipo "
                    "WHERE T.flQuorvanel = 1")
                  .toString(),
              "Aviso de Débito");
    EXPECT_EQ(valor("SELECT dtLeitura FROM cntHistoricoNotificacao").toDateTime(), QDateTime(QDate(2024, 3, 10), QTime(17, 45)));
    // The line ends in a separator, so the last column is present but empty, and becomes Null.
    EXPECT_TRUE(valor("SELECT idvendaQRV FROM cntHistoricoNotificacao").isNull());
}

TEST_F(ImportacaoCsv, EveryImportableTableExistsAndTheCompetenceWarehouseLoads) {
    // Goes through the importer's own list, so a table added there but absent from the schema
    // fails here by name.
    for (const QString& tabela : qrv::app::TabelasImportaveis()) {
        qrv::db::Query q(con());
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
        EXPECT_NO_THROW(q.exec()) << tabela.toStdString();
    }
    // The period "12/2024" has to stay text although it looks like part of a date, and the amount
    // has a decimal comma.
    const auto r = ImportaCsv(con(), "qrvDwResultadoCompetencia",
                              arquivo("cdCompetencia;nmTipo;cdCodigo;nmFilial;nmStatusAdimplencia;cdCor;QtdVencida;vlDivida\n"
                                      "12/2024;MANUTENCAO;2;SUL;Em dia;clYellow;3;150,25\n"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(valor("SELECT nmFilial FROM qrvDwResultadoCompetencia WHERE cdCompetencia = '12/2024' AND QtdVencida = 3").toString(), "SUL");
    EXPECT_EQ(valor("SELECT flAtivo FROM qrvDwResultadoCompetencia").toInt(), 1);  // a column left out takes its default
}

TEST_F(ImportacaoCsv, ARefusalNamesTheLineAndColumnAndWritesNothing) {
    // This row serves twice: it is the one row that must remain after each refusal, and its key 5
    // is the one the last case collides with.
    exec("INSERT INTO dbFolha.folFuncionario (idFuncionario, nmFuncionario) VALUES (5, 'Já existente')");
    struct Caso {
        const char* tabela;
        QByteArray csv;
        const char* mensagem;  // the start of the message
    };
    const Caso casos[] = {
        {"segUsuario", "nmLogin\nintruso\n", "A tabela \"segUsuario\" não pode ser importada. Tabelas aceitas: dbFolha.folFuncionario,"},
        {"dbFolha.folFuncionario", "nmFuncionario;senha\nAna;x\n",
         "Linha 1: a coluna \"senha\" não existe na tabela dbFolha.folFuncionario."},
        {"dbFolha.folFuncionario", "nmFuncionario;NMFUNCIONARIO\nAna;Ana\n", "Linha 1: a coluna \"NMFUNCIONARIO\" aparece duas vezes."},
        {"dbFolha.folFuncionario", "nmFuncionario\n", "O arquivo"},
        {"dbFolha.folFuncionario", "idFuncionario;nmFuncionario\n20;Ana\n2x;Bruno\n",
         "Linha 3, coluna idFuncionario: \"2x\" não é um número inteiro. Nada foi importado."},
        {"dbFolha.folCarreira", "idFuncionario;dtInicio\n5;01/13/2024\n",
         "Linha 2, coluna dtInicio: \"01/13/2024\" não é uma data como 31/12/2024. Nada foi importado."},
        {"dbFolha.folFuncionario", "idFuncionario;nmFuncionario\n21;Ana\n22\n",
         "Linha 3: 1 campo(s), mas o cabeçalho tem 2 coluna(s). Nada foi importado."},
        {"dbFolha.folFuncionario", "nmFuncionario\n\"Ana\n", "Linha 2: aspas abertas e não fechadas."},
        // The database refuses the third row (a key already there): the two before it are undone too.
        {"dbFolha.folFuncionario", "idFuncionario;nmFuncionario\n30;Ana\n31;Bruno\n5;Carla\n",
         "Linha 4: o banco de dados recusou a gravação. Nada foi importado.\n"},
    };
    // All cases share one database, so a refusal that left a row behind would also spoil the
    // counts of the cases after it.
    for (const Caso& c : casos) {
        const auto r = ImportaCsv(con(), QString::fromUtf8(c.tabela), arquivo(c.csv));
        EXPECT_FALSE(r.ok) << c.csv.toStdString();
        // The count is zero even when rows had been written before the failure and were then
        // undone.
        EXPECT_EQ(r.linhas, 0);
        // Only the start is compared, because the list of tables or the database's own text may
        // follow.
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(c.mensagem)))
            << r.mensagem.toStdString() << "\nesperado: " << c.mensagem;
        // In the last case the rows 30 and 31 went in before key 5 was refused; a count of 1 shows
        // that they were rolled back.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM dbFolha.folFuncionario").toInt(), 1) << c.csv.toStdString();
        EXPECT_EQ(valor("SELECT COUNT(*) FROM dbFolha.folCarreira").toInt(), 0) << c.csv.toStdString();
    }
    // A file that cannot be opened is also reported through the result, with no exception.
    EXPECT_FALSE(ImportaCsv(con(), "proDestino", pasta.filePath("nao-existe.csv")).ok);
}

}  // namespace
