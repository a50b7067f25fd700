VMBété
CTR		
CMPa	b
VMBapres