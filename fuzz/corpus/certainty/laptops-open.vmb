VMBPortable 1
VMBPortable 2
VMBPortable 3
VMBPortable 4
VMBPortable 5
VMBPortable 6
VMBPortable 7
VMBPortable 8
CTRPrix	5
CTRPoids	3
CTRÉcran	4
CTRBatterie	2
CTRClavier	3
CTRSon	1
NTNPrix	////////////
NTN          Portable 1	4
NTN          Portable 2	1
NTN          Portable 3	8
NTN          Portable 4	4
NTN          Portable 5	3
NTN          Portable 6	7
NTN          Portable 7	2
NTN          Portable 8	7
NTNPoids	////////////
NTN          Portable 1	9
NTN          Portable 2	8
NTN          Portable 3	9
NTN          Portable 4	3
NTN          Portable 5	1
NTN          Portable 6	7
NTN          Portable 7	1
NTN          Portable 8	5
NTNÉcran	////////////
NTN          Portable 1	3
NTN          Portable 2	5
NTN          Portable 3	9
NTN          Portable 4	9
NTN          Portable 5	5
NTN          Portable 6	7
NTN          Portable 7	3
NTN          Portable 8	7
NTNBatterie	////////////
NTN          Portable 1	6
NTN          Portable 2	9
NTN          Portable 3	8
NTN          Portable 4	7
NTN          Portable 5	1
NTN          Portable 6	8
NTN          Portable 7	8
NTN          Portable 8	9
NTNClavier	////////////
NTN          Portable 1	8
NTN          Portable 2	4
NTN          Portable 3	7
NTN          Portable 4	1
NTN          Portable 5	5
NTN          Portable 6	3
NTN          Portable 7	4
NTN          Portable 8	7
NTNSon	////////////
NTN          Portable 1	2
NTN          Portable 2	4
NTN          Portable 3	3
NTN          Portable 4	2
NTN          Portable 5	8
NTN          Portable 6	6
NTN          Portable 7	5
NTN          Portable 8	6
CMPPrix	////////	////////
CMP          Portable 1 / Portable 2		
CMP          Portable 1 / Portable 3		
CMP          Portable 1 / Portable 4		
CMP          Portable 1 / Portable 5		
CMP          Portable 1 / Portable 6		
CMP          Portable 1 / Portable 7		
CMP          Portable 1 / Portable 8		
CMP          Portable 2 / Portable 3		
CMP          Portable 2 / Portable 4		
CMP          Portable 2 / Portable 5		
CMP          Portable 2 / Portable 6		
CMP          Portable 2 / Portable 7		
CMP          Portable 2 / Portable 8		
CMP          Portable 3 / Portable 4		
CMP          Portable 3 / Portable 5		
CMP          Portable 3 / Portable 6		
CMP          Portable 3 / Portable 7		
CMP          Portable 3 / Portable 8		
CMP          Portable 4 / Portable 5		
CMP          Portable 4 / Portable 6		
CMP          Portable 4 / Portable 7		
CMP          Portable 4 / Portable 8		
CMP          Portable 5 / Portable 6		
CMP          Portable 5 / Portable 7		
CMP          Portable 5 / Portable 8		
CMP          Portable 6 / Portable 7		
CMP          Portable 6 / Portable 8		
CMP          Portable 7 / Portable 8		
CMPPoids	////////	////////
CMP          Portable 1 / Portable 2		
CMP          Portable 1 / Portable 3		
CMP          Portable 1 / Portable 4		
CMP          Portable 1 / Portable 5		
CMP          Portable 1 / Portable 6		
CMP          Portable 1 / Portable 7		
CMP          Portable 1 / Portable 8		
CMP          Portable 2 / Portable 3		
CMP          Portable 2 / Portable 4		
CMP          Portable 2 / Portable 5		
CMP          Portable 2 / Portable 6		
CMP          Portable 2 / Portable 7		
CMP          Portable 2 / Portable 8		
CMP          Portable 3 / Portable 4		
CMP          Portable 3 / Portable 5		
CMP          Portable 3 / Portable 6		
CMP          Portable 3 / Portable 7		
CMP          Portable 3 / Portable 8		
CMP          Portable 4 / Portable 5		
CMP          Portable 4 / Portable 6		
CMP          Portable 4 / Portable 7		
CMP          Portable 4 / Portable 8		
CMP          Portable 5 / Portable 6		
CMP          Portable 5 / Portable 7		
CMP          Portable 5 / Portable 8		
CMP          Portable 6 / Portable 7		
CMP          Portable 6 / Portable 8		
CMP          Portable 7 / Portable 8		
CMPÉcran	////////	////////
CMP          Portable 1 / Portable 2		
CMP          Portable 1 / Portable 3		
CMP          Portable 1 / Portable 4		
CMP          Portable 1 / Portable 5		
CMP          Portable 1 / Portable 6		
CMP          Portable 1 / Portable 7		
CMP          Portable 1 / Portable 8		
CMP          Portable 2 / Portable 3		
CMP          Portable 2 / Portable 4		
CMP          Portable 2 / Portable 5		
CMP          Portable 2 / Portable 6		
CMP          Portable 2 / Portable 7		
CMP          Portable 2 / Portable 8		
CMP          Portable 3 / Portable 4		
CMP          Portable 3 / Portable 5		
CMP          Portable 3 / Portable 6		
CMP          Portable 3 / Portable 7		
CMP          Portable 3 / Portable 8		
CMP          Portable 4 / Portable 5		
CMP          Portable 4 / Portable 6		
CMP          Portable 4 / Portable 7		
CMP          Portable 4 / Portable 8		
CMP          Portable 5 / Portable 6		
CMP          Portable 5 / Portable 7		
CMP          Portable 5 / Portable 8		
CMP          Portable 6 / Portable 7		
CMP          Portable 6 / Portable 8		
CMP          Portable 7 / Portable 8		
CMPBatterie	////////	////////
CMP          Portable 1 / Portable 2		
CMP          Portable 1 / Portable 3		
CMP          Portable 1 / Portable 4		
CMP          Portable 1 / Portable 5		
CMP          Portable 1 / Portable 6		
CMP          Portable 1 / Portable 7		
CMP          Portable 1 / Portable 8		
CMP          Portable 2 / Portable 3		
CMP          Portable 2 / Portable 4		
CMP          Portable 2 / Portable 5		
CMP          Portable 2 / Portable 6		
CMP          Portable 2 / Portable 7		
CMP          Portable 2 / Portable 8		
CMP          Portable 3 / Portable 4		
CMP          Portable 3 / Portable 5		
CMP          Portable 3 / Portable 6		
CMP          Portable 3 / Portable 7		
CMP          Portable 3 / Portable 8		
CMP          Portable 4 / Portable 5		
CMP          Portable 4 / Portable 6		
CMP          Portable 4 / Portable 7		
CMP          Portable 4 / Portable 8		
CMP          Portable 5 / Portable 6		
CMP          Portable 5 / Portable 7		
CMP          Portable 5 / Portable 8		
CMP          Portable 6 / Portable 7		
CMP          Portable 6 / Portable 8		
CMP          Portable 7 / Portable 8		
CMPClavier	////////	////////
CMP          Portable 1 / Portable 2		
CMP          Portable 1 / Portable 3		
CMP          Portable 1 / Portable 4		
CMP          Portable 1 / Portable 5		
CMP          Portable 1 / Portable 6		
CMP          Portable 1 / Portable 7		
CMP          Portable 1 / Portable 8		
CMP          Portable 2 / Portable 3		
CMP          Portable 2 / Portable 4		
CMP          Portable 2 / Portable 5		
CMP          Portable 2 / Portable 6		
CMP          Portable 2 / Portable 7		
CMP          Portable 2 / Portable 8		
CMP          Portable 3 / Portable 4		
CMP          Portable 3 / Portable 5		
CMP          Portable 3 / Portable 6		
CMP          Portable 3 / Portable 7		
CMP          Portable 3 / Portable 8		
CMP          Portable 4 / Portable 5		
CMP          Portable 4 / Portable 6		
CMP          Portable 4 / Portable 7		
CMP          Portable 4 / Portable 8		
CMP          Portable 5 / Portable 6		
CMP          Portable 5 / Portable 7		
CMP          Portable 5 / Portable 8		
CMP          Portable 6 / Portable 7		
CMP          Portable 6 / Portable 8		
CMP          Portable 7 / Portable 8		
CMPSon	////////	////////
CMP          Portable 1 / Portable 2		
CMP          Portable 1 / Portable 3		
CMP          Portable 1 / Portable 4		
CMP          Portable 1 / Portable 5		
CMP          Portable 1 / Portable 6		
CMP          Portable 1 / Portable 7		
CMP          Portable 1 / Portable 8		
CMP          Portable 2 / Portable 3		
CMP          Portable 2 / Portable 4		
CMP          Portable 2 / Portable 5		
CMP          Portable 2 / Portable 6		
CMP          Portable 2 / Portable 7		
CMP          Portable 2 / Portable 8		
CMP          Portable 3 / Portable 4		
CMP          Portable 3 / Portable 5		
CMP          Portable 3 / Portable 6		
CMP          Portable 3 / Portable 7		
CMP          Portable 3 / Portable 8		
CMP          Portable 4 / Portable 5		
CMP          Portable 4 / Portable 6		
CMP          Portable 4 / Portable 7		
CMP          Portable 4 / Portable 8		
CMP          Portable 5 / Portable 6		
CMP          Portable 5 / Portable 7		
CMP          Portable 5 / Portable 8		
CMP          Portable 6 / Portable 7		
CMP          Portable 6 / Portable 8		
CMP          Portable 7 / Portable 8		
CLTPrix	////////////
CLT          Portable 1	
CLT          Portable 2	
CLT          Portable 3	
CLT          Portable 4	
CLT          Portable 5	
CLT          Portable 6	
CLT          Portable 7	
CLT          Portable 8	
CLTPoids	////////////
CLT          Portable 1	
CLT          Portable 2	
CLT          Portable 3	
CLT          Portable 4	
CLT          Portable 5	
CLT          Portable 6	
CLT          Portable 7	
CLT          Portable 8	
CLTÉcran	////////////
CLT          Portable 1	
CLT          Portable 2	
CLT          Portable 3	
CLT          Portable 4	
CLT          Portable 5	
CLT          Portable 6	
CLT          Portable 7	
CLT          Portable 8	
CLTBatterie	////////////
CLT          Portable 1	
CLT          Portable 2	
CLT          Portable 3	
CLT          Portable 4	
CLT          Portable 5	
CLT          Portable 6	
CLT          Portable 7	
CLT          Portable 8	
CLTClavier	////////////
CLT          Portable 1	
CLT          Portable 2	
CLT          Portable 3	
CLT          Portable 4	
CLT          Portable 5	
CLT          Portable 6	
CLT          Portable 7	
CLT          Portable 8	
CLTSon	////////////
CLT          Portable 1	
CLT          Portable 2	
CLT          Portable 3	
CLT          Portable 4	
CLT          Portable 5	
CLT          Portable 6	
CLT          Portable 7	
CLT          Portable 8	
NTEQuel portable ?
