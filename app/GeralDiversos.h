#pragma once
// The character scrambler, colours and the workstation: free functions that keep TGeral's names for
// them (GetHostName, not TGeral::GetHostName).
#include <QColor>
#include <QString>

class QPainter;

// A keyed character scrambler; hides a text from a casual look only, it is no encryption.
QString EncryptSTR(const QString& InString, int StartKey, int MultKey, int AddKey);
QString DecryptSTR(const QString& InString, int StartKey, int MultKey, int AddKey);
void DesenhaGradiente(QPainter& Canvas, int Width, int Height, const QColor& CorInicial, const QColor& CorFinal,
                      bool Horizontal);
QColor IncColor(const QColor& MyColor, double Factor);
QString GetNomeComputador();
QString GetHostName();
QString GetLocalIP();
// One ICMP echo to Servidor, waiting at most TimeOut milliseconds; False when ICMP may not be sent.
bool VerificaConexaoLocal(const QString& Servidor, int TimeOut);
