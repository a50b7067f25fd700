VMBBureau d'études à Grenoble
VMBStart-up à Nantes
VMBCollectivité à Rennes
VMBTélétravail pour Lille
CTRSalaire	3
CTRIntérêt du poste	4
CTRTemps de trajet	2
CTRStabilité de l'emploi	3
CTRÉquipe et ambiance	2
NTNSalaire	////////////
NTN          Bureau d'études à Grenoble	7
NTN          Start-up à Nantes	8
NTN          Collectivité à Rennes	5
NTN          Télétravail pour Lille	6
NTNIntérêt du poste	////////////
NTN          Bureau d'études à Grenoble	8
NTN          Start-up à Nantes	9
NTN          Collectivité à Rennes	6
NTN          Télétravail pour Lille	5
NTNTemps de trajet	////////////
NTN          Bureau d'études à Grenoble	4
NTN          Start-up à Nantes	6
NTN          Collectivité à Rennes	7
NTN          Télétravail pour Lille	9
NTNStabilité de l'emploi	////////////
NTN          Bureau d'études à Grenoble	7
NTN          Start-up à Nantes	3
NTN          Collectivité à Rennes	9
NTN          Télétravail pour Lille	6
NTNÉquipe et ambiance	////////////
NTN          Bureau d'études à Grenoble	8
NTN          Start-up à Nantes	7
NTN          Collectivité à Rennes	6
NTN          Télétravail pour Lille	4
CMPSalaire	////////	////////
CMP          Bureau d'études à Grenoble / Start-up à Nantes	4	5
CMP          Bureau d'études à Grenoble / Collectivité à Rennes	5	4
CMP          Bureau d'études à Grenoble / Télétravail pour Lille	5	4
CMP          Start-up à Nantes / Collectivité à Rennes	6	3
CMP          Start-up à Nantes / Télétravail pour Lille	5	4
CMP          Collectivité à Rennes / Télétravail pour Lille	4	5
CMPIntérêt du poste	////////	////////
CMP          Bureau d'études à Grenoble / Start-up à Nantes	4	5
CMP          Bureau d'études à Grenoble / Collectivité à Rennes	5	4
CMP          Bureau d'études à Grenoble / Télétravail pour Lille	6	3
CMP          Start-up à Nantes / Collectivité à Rennes	5	4
CMP          Start-up à Nantes / Télétravail pour Lille	6	3
CMP          Collectivité à Rennes / Télétravail pour Lille	5	4
CMPTemps de trajet	////////	////////
CMP          Bureau d'études à Grenoble / Start-up à Nantes	4	5
CMP          Bureau d'études à Grenoble / Collectivité à Rennes	3	6
CMP          Bureau d'études à Grenoble / Télétravail pour Lille	3	6
CMP          Start-up à Nantes / Collectivité à Rennes	4	5
CMP          Start-up à Nantes / Télétravail pour Lille	4	5
CMP          Collectivité à Rennes / Télétravail pour Lille	4	5
CMPStabilité de l'emploi	////////	////////
CMP          Bureau d'études à Grenoble / Start-up à Nantes	6	3
CMP          Bureau d'études à Grenoble / Collectivité à Rennes	4	5
CMP          Bureau d'études à Grenoble / Télétravail pour Lille	5	4
CMP          Start-up à Nantes / Collectivité à Rennes	2	7
CMP          Start-up à Nantes / Télétravail pour Lille	3	6
CMP          Collectivité à Rennes / Télétravail pour Lille	5	4
CMPÉquipe et ambiance	////////	////////
CMP          Bureau d'études à Grenoble / Start-up à Nantes	5	4
CMP          Bureau d'études à Grenoble / Collectivité à Rennes	5	4
CMP          Bureau d'études à Grenoble / Télétravail pour Lille	6	3
CMP          Start-up à Nantes / Collectivité à Rennes	5	4
CMP          Start-up à Nantes / Télétravail pour Lille	6	3
CMP          Collectivité à Rennes / Télétravail pour Lille	5	4
CLTSalaire	////////////
CLT          Bureau d'études à Grenoble	2
CLT          Start-up à Nantes	1
CLT          Collectivité à Rennes	4
CLT          Télétravail pour Lille	3
CLTIntérêt du poste	////////////
CLT          Bureau d'études à Grenoble	2
CLT          Start-up à Nantes	1
CLT          Collectivité à Rennes	3
CLT          Télétravail pour Lille	4
CLTTemps de trajet	////////////
CLT          Bureau d'études à Grenoble	4
CLT          Start-up à Nantes	3
CLT          Collectivité à Rennes	2
CLT          Télétravail pour Lille	1
CLTStabilité de l'emploi	////////////
CLT          Bureau d'études à Grenoble	2
CLT          Start-up à Nantes	4
CLT          Collectivité à Rennes	1
CLT          Télétravail pour Lille	3
CLTÉquipe et ambiance	////////////
CLT          Bureau d'études à Grenoble	1
CLT          Start-up à Nantes	2
CLT          Collectivité à Rennes	3
CLT          Télétravail pour Lille	4
NTEQuelle offre d'emploi accepter ?
NTERéponse attendue avant la fin du mois pour les trois premières offres.
NTELe télétravail demande une journée par mois au siège de Lille.
