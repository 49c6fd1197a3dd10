#pragma once
// Help-desk protocols over a fresh database: the logged-in user Maria (person 7, branch "Centro"),
// another user, João (person 8), the destinations and subjects of the support side, and protocols
// written through the insert procedure with the statuses a test needs.
#include "support/ControleDeTeste.h"
#include "support/TesteComBanco.h"

#include <QDateTime>
#include <QTreeWidget>

class ProtocolosDeTeste : public TesteComBanco {
protected:
    // "Now" on the server: 3 March 2024, 14:05:09.
    static const QDateTime kAgora;
    static constexpr int kMaria = 7;
    static constexpr int kJoao = 8;
    // Destinations (3 is never offered to the requester; 4 has no subjects) and subjects.
    static constexpr int kTecnologia = 1, kFinanceiro = 2, kDiretoria = 3, kRecursosHumanos = 4;
    static constexpr int kImpressora = 11, kSistema = 12, kBoleto = 21, kReuniao = 31;

    void SetUp() override;

    // A protocol of `solicitante` under subject kImpressora; returns its key.
    int insereProtocolo(const QString& titulo, int solicitante = kMaria, int statusSolicitacao = 1,
                        int statusProducao = 1, const QDateTime& data = kAgora, bool rejeicaoLida = false);
    // A history entry of the support side (by João), optionally naming equipment.
    int insereHistorico(int idProtocolo, const QString& texto, const QDateTime& data, const QVariant& idEquipamento = {});
    int insereEquipamento(const QString& tombamento, const QString& marca, const QString& modelo, const QString& descricao);
    // The protocol's number, as the database gave it.
    int numeroDe(int idProtocolo);
    int contagem(const QString& tabela, const QString& condicao = QStringLiteral("1 = 1"), const QVariantMap& params = {});

    // The texts of a list's column, top to bottom.
    static QStringList textos(const QTreeWidget* lista, int coluna);
};
