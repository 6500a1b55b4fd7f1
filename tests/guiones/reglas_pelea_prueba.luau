-- The final fight on the game's own rules, in the offline world: blows and missiles that land,
-- abilities, loot, the minimum health, the decoupling turns, the leader's route with the
-- scrapyard, the prize and the head, and the fight ending with a winner.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
J.empezar()
local W = J.W
local RS = W.servicio("ReplicatedStorage")
local Config = W.requerir(W.compartido.Config)
local Mando = W.requerir(W.servidor.Mando)
local Partida = W.requerir(W.servidor.Partida)
local Pelea = W.requerir(W.servidor.Pelea)
local Lider = W.requerir(W.servidor.Lider)
local Flotilla = W.requerir(W.servidor.Flotilla)
local Duelo = W.requerir(W.servidor.Duelo)
local marcador = RS.Partida
local yo = W.jugador

Config.Depurar = true

local eventos = {}
RS.Accion.OnClientEvent:Connect(function(nombre, ...)
	table.insert(eventos, { nombre, ... })
end)

local function evento(nombre)
	for i = #eventos, 1, -1 do
		if eventos[i][1] == nombre then
			return eventos[i]
		end
	end
	return nil
end

local function pasos(n)
	for _ = 1, n do
		J.paso(DT, 0, 0)
	end
end

local function ahora()
	return W.espacio:GetServerTimeNow()
end

J.sentarse("Combate")
pasos(2)

local r1, r2 = Partida.bandos[1].robot, Partida.bandos[2].robot

-- A fresh fight, with both robots full and facing each other `d` apart (centre distance / scale).
local function pelea(d)
	J.depurar("espera")
	pasos(1)
	J.depurar("robots")
	pasos(1)
	igual(J.fase(), "robots", "la pelea empezó")
	for _, r in { r1, r2 } do
		Mando.reiniciar(r, Config.Robot.Vida, 4)
		r.tope = 0
	end
	-- The vehicles' weapons armed both robots at the fusion; bots would fire them at random.
	Pelea.estado.arsenal[1], Pelea.estado.arsenal[2] = {}, {}
	d = d or 60
	r1.x, r1.z, r1.giro = 0, d / 2, 0
	r2.x, r2.z, r2.giro = 0, -d / 2, math.pi
	table.clear(eventos)
end

-- One step of the robots with damage, nobody else acting: bots wait.
local function paso()
	r1.espera, r2.espera = 100, 100
	W.reloj += DT
	Pelea.robots(DT, true)
end

caso("golpes que llegan: daño, demoledor, espinas, fuera de alcance, tope y balas", function()
	local casos = {
		-- { name, type of robot 1, distance, preparation, expected loss of r2, of r1, event }
		{ "puño simple", "espada", 60, function() end, function(a) return a.dano * r2.zelan.recibe end, 0 },
		{ "demoledor: +75 y aturde 1.8 s", "espada", 60, function()
			r1.gancho = true
		end, function(a) return (a.dano + Config.Robot.Demoledor) * r2.zelan.recibe end, 0 },
		{ "espinas devuelven la mitad", "espada", 60, function()
			Mando.efecto(r2, "espinas", 8)
		end, function(a) return a.dano * r2.zelan.recibe end, function(a)
			return a.dano * 0.5 * r1.zelan.recibe
		end },
		{ "fuera de alcance no pega", "espada", 400, function() end, function() return 0 end, 0 },
		{ "al 10 % con tope no pierde más", "espada", 60, function()
			r2.tope = Config.Desacople.Aguante * r2.vidaMax
			r2.vida = r2.tope
		end, function() return 0 end, 0 },
		{ "ráfaga: balas y daño de tiro", "metralleta", 60, function() end,
			function(a) return a.dano * r2.zelan.recibe end, 0, "balas" },
	}
	for _, c in casos do
		pelea(c[3])
		Mando.ponerZelan(r1, c[2])
		local ataque = r1.zelan.I
		c[4]()
		local v1, v2 = r1.vida, r2.vida
		r1.golpe = { cuando = ahora(), ataque = ataque, lado = "I" }
		paso()
		cerca(v2 - r2.vida, c[5](ataque), 1e-6, c[1] .. ": r2")
		local esperado1 = if type(c[6]) == "function" then c[6](ataque) else c[6]
		cerca(v1 - r1.vida, esperado1, 1e-6, c[1] .. ": r1")
		if c[7] then
			local e = evento(c[7])
			cierto(e, c[1] .. ": evento " .. c[7])
			igual(e[2], 1, "bando")
			igual(e[3], "I", "brazo")
			igual(e[5], true, "conecta")
		end
		if c[1]:find("demoledor") then
			cierto(Mando.con(r2, "aturdido"), "aturdido")
			cerca(r2.efectos.aturdido - ahora(), 1.8, 0.05, "1.8 s")
		end
	end
end)

-- Missiles in flight: the vehicles' module flies the robots' missiles too.
local function enVuelo()
	return #Pelea.estado.misiles + #Flotilla.misiles
end

-- No vehicles on the field (the command ships would be chased and would shoot): only missiles fly.
local function sinVehiculos()
	Flotilla.quitar(1)
	Flotilla.quitar(2)
end

caso("misiles: salen, vuelan y pegan; el imán desvía algunos", function()
	pelea(200)
	sinVehiculos()
	Mando.ponerZelan(r2, "espada") -- a type that turns no missile away
	local v = r2.vida
	Pelea.lanzar(r1, r2, 1)
	Pelea.lanzar(r1, r2, 2) -- even: no vehicle to chase, so the robot
	local n = 0
	while enVuelo() > 0 and n < 600 do
		paso()
		Flotilla.paso(DT)
		n += 1
	end
	igual(enVuelo(), 0, "aterrizaron")
	cerca(v - r2.vida, 2 * Config.Robot.DanoMisil * r2.zelan.recibe, 1e-6, "dos misiles")

	-- A salvo from the controller turns into missiles here.
	pelea(200)
	sinVehiculos()
	Mando.salva(r1, 3)
	local lanzados = 0
	for _ = 1, 120 do
		local antes = enVuelo()
		paso()
		lanzados += math.max(0, enVuelo() - antes)
	end
	cierto(lanzados >= 1, "la salva lanzó misiles")

	for _, c in { { "iman", 0.35 }, { "espada", 0 } } do
		pelea(200)
		Mando.ponerZelan(r2, c[1])
		local desviados, total = 0, 400
		for i = 1, total do
			local m = Pelea.lanzar(r1, r2, 1)
			if m.desviado then
				desviados += 1
				igual(m.robot, nil, "sin blanco")
			end
		end
		table.clear(Pelea.estado.misiles)
		Flotilla.sinMisiles()
		cerca(desviados / total, c[2], 0.1, c[1] .. ": desvía")
	end
end)

caso("habilidades: carga llena, efecto, evento; sin carga o aturdido nada", function()
	local casos = {
		{ "Capitan", function() return r1.carga.Piloto == 35 and Mando.con(r1, "fijado") end },
		{ "Piloto", function() return r1.embiste == true and r1.impulso ~= nil end },
		{ "Combate", function() return r1.gancho == true end },
		{ "Misiles", function() return r1.salva ~= nil and r1.salva.quedan == 16 end },
		{ "Escudos", function() return Mando.con(r1, "espejo") end },
		{ "Ingenieria", function() return Mando.con(r1, "sobrecarga") end },
		{ "Sensores", function() return Mando.con(r2, "marcado") end },
		{ "Reparacion", function() return r1.partes.piernas == 100 and r1.vida > 1000 end },
	}
	for _, c in casos do
		pelea()
		r1.vida = 1000
		r1.partes.piernas = 70
		igual(Pelea.habilidad(1, c[1]), false, c[1] .. " sin carga")
		Mando.cargar(r1, c[1], 100)
		Mando.efecto(r1, "aturdido", 1)
		igual(Pelea.habilidad(1, c[1]), false, c[1] .. " aturdido")
		Mando.efecto(r1, "aturdido")
		igual(Pelea.habilidad(1, c[1]), true, c[1])
		igual(r1.carga[c[1]], 0, c[1] .. ": la carga baja 100")
		cierto(c[2](), c[1] .. ": efecto")
		local e = evento("habilidad")
		igual(e and e[3], c[1], "evento")
	end
	pelea()
	r1.rotas.lanzadores = true
	Mando.cargar(r1, "Misiles", 100)
	igual(Pelea.habilidad(1, "Misiles"), false, "sin lanzadores")
	igual(Pelea.habilidad(1, "Nadie"), false, "rol que no existe")
end)

caso("embestida: llega, pega 70 y aturde", function()
	pelea(Config.Robot.Separacion + 20)
	Mando.cargar(r1, "Piloto", 100)
	Pelea.habilidad(1, "Piloto")
	local v = r2.vida
	for _ = 1, 60 do
		paso()
	end
	cerca(v - r2.vida, 70 * r2.zelan.recibe, 1e-6, "70")
	igual(r1.embiste, nil, "gastada")
	cierto(evento("impacto"), "destello")
end)

caso("botín: solo su rol, a su alcance, con su efecto; caduca", function()
	local function botin(id)
		for _, b in Config.Botin do
			if b.id == id then
				return b
			end
		end
		error(id)
	end
	local casos = {
		-- { loot id, what must hold afterwards }
		{ "espada", function() return Mando.con(r1, "espada") end },
		{ "cohetes", function() return r1.salva and r1.salva.quedan == 2 * Config.Robot.Salva end },
		{ "propulsores", function() return Mando.con(r1, "propulsores") and r1.carga.Piloto == 100 end },
		{ "nucleo", function() return r1.carga.Sensores == 50 end },
		{ "coraza", function() return r1.bateria == 100 and Mando.con(r1, "coraza") end },
		{ "piezas", function() return r1.partes.piernas == 100 and r1.vida == 1000 + r1.vidaMax * 0.07 end },
	}
	local carpeta = marcador.Botin
	for _, c in casos do
		pelea()
		r1.vida, r1.bateria, r1.partes.piernas = 1000, 20, 40
		local tipo = botin(c[1])
		local cosa = Pelea.soltarBotin(tipo)
		igual(evento("cae")[3], c[1], "cae")
		cierto(carpeta:FindFirstChild(c[1]) ~= nil, "objeto público")
		cosa.x, cosa.z = r1.x + Config.BotinAlcance * r1.escala - 1, r1.z
		local otro = if tipo.rol == "Combate" then "Misiles" else "Combate"
		igual(Pelea.agarrar(1, otro), false, c[1] .. " con otro rol")
		igual(Pelea.agarrar(2, tipo.rol), false, c[1] .. " lejos del otro robot")
		igual(Pelea.agarrar(1, tipo.rol), true, c[1])
		cierto(c[2](), c[1] .. ": efecto")
		igual(carpeta:FindFirstChild(c[1]), nil, "desaparece")
		igual(evento("agarra")[4], c[1], "agarra")
	end

	-- Where it falls: near the line between the robots, inside 230.
	pelea(200)
	for _ = 1, 50 do
		local cosa = Pelea.soltarBotin()
		cierto(math.abs(cosa.z) <= 1e-6 and math.abs(cosa.x) <= 90, "sobre la perpendicular al centro")
		cierto(math.sqrt(cosa.x ^ 2 + cosa.z ^ 2) <= 230 + 1e-6, "dentro de 230")
	end
	Pelea.limpiar()
	igual(#carpeta:GetChildren(), 0, "limpiar lo quita")

	-- Drops on schedule, at most BotinMaximo, and each vanishes after BotinDura.
	pelea()
	local e = Pelea.estado
	e.t = 8
	e.proximoBotin = 8
	for _ = 1, 6 do
		e.proximoBotin = e.t
		Pelea.paso(DT)
	end
	igual(#e.botin, Config.BotinMaximo, "a lo más BotinMaximo")
	e.t += Config.BotinDura
	e.proximoBotin = math.huge
	Pelea.paso(DT)
	igual(#e.botin, 0, "caducaron")
end)

caso("pedidos hostiles: roles ajenos o inventados no hacen nada", function()
	pelea()
	Mando.cargarTodas(r1, 100)
	local crew = Partida.bandos[1].tripulacion
	local ajeno = nil
	for _, rol in Config.Roles do
		if rol.id ~= "Capitan" and not crew:tiene(yo, rol.id) then
			ajeno = rol.id
		end
	end
	for _, c in {
		{ "habilidad", ajeno, "atendida" }, -- a role yo does not hold
		{ "habilidad", "__index", "descartada" },
		{ "habilidad", 7, "descartada" },
		{ "agarrar", "Rey", "descartada" },
		{ "desacoplar", "Combate", "atendida" },
	} do
		igual(Partida.recibir(yo, c[1], c[2]), c[3], c[1] .. " " .. tostring(c[2]))
	end
	igual(r1.carga[ajeno], 100, "la carga ajena sigue llena")
	igual(Pelea.estado.desacople[1].fase, "no", "solo el líder desacopla")
	igual(Partida.recibir(yo, "habilidad", "Combate"), "atendida")
	igual(r1.gancho, true, "la propia sí")
	igual(select(1, Pelea.pedir(1, yo, "nadaQueVer")), false, "lo demás sigue al robot")
end)

caso("subir desde el asiento: avisos según quién y cuándo", function()
	pelea()
	local crew = Partida.bandos[1].tripulacion
	local puesto = crew.puestos[yo]
	local casos = {
		-- { seat of yo, stage, notice }
		{ "Combate", "naves", "No hay naves libres" },
		{ "Capitan", "naves", "Tu nave de mando vuelve en unos segundos" },
		{ "Capitan", "chatarra", "Tu nave de mando ya no sale: sigue tu ruta de líder" },
		{ nil, "naves", nil },
	}
	for _, c in casos do
		Lider.saltar(c[2])
		crew.puestos[yo] = c[1]
		Pelea.estado.liderFuera[1] = false
		-- The command ship is down, so it only comes back later.
		local nave = Pelea.estado.naves[1]
		if nave then
			nave.viva = false
		end
		local hecho, aviso = Pelea.pedir(1, yo, "subir")
		igual(hecho, true, tostring(c[1]) .. " en " .. c[2])
		igual(aviso, c[3], tostring(c[1]) .. " en " .. c[2])
		igual(Pelea.estado.liderFuera[1], c[1] == "Capitan", "el líder quiere salir")
	end
	crew.puestos[yo] = puesto
end)

caso("tope: 10 % hasta el premio y los dos desacoples; luego 0", function()
	pelea()
	Pelea.paso(DT)
	cerca(r1.tope, Config.Desacople.Aguante * r1.vidaMax, 1e-9, "tope al empezar")
	r2.vida = r2.vidaMax * 0.1
	Mando.herir(r2, r1, 5000)
	cerca(r2.vida, r2.vidaMax * 0.1, 1e-9, "no baja del 10 %")
	Lider.saltar("cabeza")
	Pelea.paso(DT)
	cierto(r1.tope > 0, "falta desacoplar")
	Pelea.estado.desacople[1].fase = "usado"
	Pelea.estado.desacople[2].fase = "usado"
	Pelea.paso(DT)
	igual(r1.tope, 0, "todo pasó")
end)

caso("desacople: quién sale, turnos, salir y volver", function()
	pelea()
	local crew = Partida.bandos[1].tripulacion
	-- yo is the only one seated and holds Piloto too: yo still goes out.
	crew:dar("Piloto", yo)
	local salen = Pelea.quienesSalen(1)
	igual(#salen, 1, "solo una persona")
	igual(salen[1], yo, "sale aunque pilotea")

	local e = Pelea.estado
	local D = Config.Desacople
	-- First chance: the lower fraction, once the difference is large enough.
	e.t = D.Desde
	r1.vida = r1.vidaMax * 0.5
	Pelea.paso(DT)
	igual(e.desacople[1].fase, "listo", "el más dañado")
	igual(e.desacople[2].fase, "no", "el otro espera")
	igual(evento("chance")[2], 1, "chance")
	igual(r1.modelo:GetAttribute("Desacople"), "listo")
	-- It decouples by itself after Espera; with no vehicles out it comes back at once.
	e.t += D.Espera
	Pelea.paso(DT)
	cierto(evento("desacople"), "desacople")
	-- Everyone who went out is downed: they come back at once.
	for _, u in Flotilla.unidades[1] do
		if not (u.chatarra or (u.lider and u.tipo == "caza")) then
			u.viva = false
		end
	end
	Pelea.paso(DT)
	igual(e.desacople[1].fase, "usado", "vuelven")
	igual(evento("vuelven")[2], 1)
	igual(#marcador.Botin:GetChildren() - #e.botin, 0, "los barriles se van")
	-- Second chance, Segundo s after the first ended.
	e.t += D.Segundo
	Pelea.paso(DT)
	igual(e.desacople[2].fase, "listo", "segunda chance")
	igual(Pelea.desacoplar(1), false, "una vez por pelea")
end)

caso("ruta del líder: naves, llegada con el reloj quieto, desguace, premio y cabeza", function()
	pelea()
	igual(marcador:GetAttribute("Etapa"), "naves")
	local e = Pelea.estado
	e.t = Config.Ruta[2].desde - DT
	Pelea.paso(DT)
	igual(marcador:GetAttribute("Etapa"), "llegada")
	cierto(marcador:GetAttribute("Llegada") ~= nil, "Llegada")
	local hasta = marcador:GetAttribute("Hasta")
	pasos(60)
	cerca(marcador:GetAttribute("Hasta") - hasta, 1, 0.02, "el reloj no corre en la llegada")
	pasos(4 * 60)
	-- The leader duels (a drone for the other ship); a duel that is over sends the route on.
	igual(marcador:GetAttribute("Etapa"), "duelo")
	igual(marcador:GetAttribute("Llegada"), nil)
	Duelo.estado.fin = ahora()
	pasos(1)
	igual(marcador:GetAttribute("Etapa"), "chatarra")
	pasos(50)
	cierto(J.sentado() and Partida.bandos[1].tripulacion.fuera[yo] == nil, "de vuelta en su asiento")
	igual(marcador:GetAttribute("Llegada"), nil)
	cierto(marcador:GetAttribute("Desguace") ~= nil, "Desguace")
	-- The scrap robots may already carry, or have delivered, what they picked up.
	local cargadas = (marcador:GetAttribute("Entregada1") or 0) + (marcador:GetAttribute("Entregada2") or 0)
	for _, u in Lider.estado.chatarreros do
		cargadas += u.carga or 0
	end
	igual(#marcador.Chatarra:GetChildren() + cargadas, Config.Chatarra.Inicio, "piezas iniciales")

	-- A connecting punch knocks pieces loose.
	local n = #Lider.estado.piezas
	Lider.golpe(r2)
	igual(#Lider.estado.piezas, n + Config.Chatarra.Golpe, "escombros")

	-- Scrap robot loads.
	local u = { x = 0, z = 0, carga = 4, bando = 1, chatarra = true }
	for _, c in {
		-- { load before, golden?, load after }
		{ 4, true, 7 },
		{ 5, false, 5 },
		{ 5, true, 5 },
		{ 3, false, 4 },
	} do
		for i = #Lider.estado.piezas, 1, -1 do
			table.remove(Lider.estado.piezas, i).obj:Destroy()
		end
		u.x, u.z, u.carga = 150, 150, c[1]
		Lider.pieza(150, 150, c[2])
		Lider.chatarrero(1, u, DT)
		igual(u.carga, c[3], `carga {c[1]} con {if c[2] then "dorada" else "normal"}`)
	end
	-- Delivering at its own robot heals and counts (on top of what its scrap robot delivered).
	local v = r1.vida
	r1.vida = v - 100
	u.x, u.z = r1.x, r1.z
	local entregadas = marcador:GetAttribute("Entregada1") or 0
	local chatarra = r1.modelo:GetAttribute("Chatarra") or 0
	Lider.chatarrero(1, u, DT)
	igual(u.carga, 0, "entregó")
	igual(marcador:GetAttribute("Entregada1"), entregadas + 4)
	igual(r1.modelo:GetAttribute("Chatarra"), chatarra + 4)
	cerca(r1.vida, v - 100 + Config.Chatarra.Cura * 4 * r1.vidaMax, 1e-6, "cura")

	-- Team 1 delivered more: it wins the prize when the scrapyard ends.
	Lider.estado.desde -= Config.Chatarra.Dura
	Pelea.paso(DT)
	igual(marcador:GetAttribute("Etapa"), "premio")
	igual(#marcador.Chatarra:GetChildren(), 0, "piezas fuera")
	cierto(Config.ArmaLiderPorId[r1.modelo:GetAttribute("ArmaLider")] ~= nil, "arma del líder al equipo 1")
	igual(r2.modelo:GetAttribute("ArmaLider"), nil)
	Lider.estado.desde -= 4
	Pelea.paso(DT)
	igual(marcador:GetAttribute("Etapa"), "cabeza")
	cierto(r1.modelo:GetAttribute("Listo_ojos") ~= nil, "Listo_ojos")
end)

caso("cabeza: avisos de las acciones y de los virus", function()
	pelea()
	-- yo counts as seated in the leader's seat for these requests.
	local crew = Partida.bandos[1].tripulacion
	local puesto = crew.puestos[yo]
	crew.puestos[yo] = "Capitan"
	local casos = {
		{ "naves", "ojos", "Eso se usa al final, desde la cabeza del robot" },
		{ "naves", "quitarVirus", "No hay virus en el puente" },
		{ "cabeza", "armaLider", nil },
		{ "cabeza", "repararChatarra", nil },
		{ "cabeza", "quitarVirus", "No hay virus en el puente" },
	}
	for _, c in casos do
		if c[1] == "cabeza" then
			Lider.saltar("cabeza")
			Pelea.paso(DT)
			Lider.estado.equipos[1].arma = nil
			for _, nombre in { "ojos", "drones", "repararChatarra", "armaLider" } do
				Lider.estado.equipos[1].listos[nombre] = 0
			end
		end
		local _, aviso = Pelea.pedir(1, yo, c[2])
		local esperado = c[3]
		if c[2] == "armaLider" then
			esperado = "Tu equipo no ganó el arma especial"
		elseif c[2] == "repararChatarra" then
			esperado = "Falta chatarra: junta más en el desguace"
		end
		igual(aviso, esperado, c[1] .. " " .. c[2])
	end
	-- Eye beam: damage and stun, then a reload.
	local v = r2.vida
	igual(select(2, Pelea.pedir(1, yo, "ojos")), nil, "ojos")
	cerca(v - r2.vida, Config.Cabeza.Ojos.dano * r2.zelan.recibe, 1e-6, "daño de los ojos")
	cierto(Mando.con(r2, "aturdido"), "aturde")
	v = r2.vida
	Pelea.pedir(1, yo, "ojos")
	igual(r2.vida, v, "recargando: se traga")
	crew.puestos[yo] = puesto
	Lider.limpiar()
	igual(marcador:GetAttribute("Etapa"), nil, "limpiar borra la etapa")
end)

caso("arma del líder: cada una con su efecto", function()
	local function preparar()
		pelea(200)
		Lider.saltar("cabeza")
		Pelea.paso(DT)
		igual(marcador:GetAttribute("Etapa"), "cabeza")
		for b = 1, 2 do
			local e = Lider.estado.equipos[b]
			e.proximoVirus = math.huge
			for _, nombre in { "ojos", "drones", "repararChatarra", "armaLider" } do
				e.listos[nombre] = math.huge
			end
		end
	end
	-- Runs the route for `s` seconds with the clock moving.
	local function correr(s)
		for _ = 1, math.round(s / DT) do
			W.reloj += DT
			Lider.paso(DT, Pelea.estado.t)
		end
	end
	local recibe = function()
		return r2.zelan.recibe
	end
	local casos = {
		{ "iman", function(a, v1, v2)
			cerca(v2 - r2.vida, a.dano * recibe(), 1e-6, "daño")
			cierto(Mando.con(r2, "aturdido"), "aturde")
			cerca(Mando.distancia(r1, r2), 160, 1e-6, "lo jala 40")
		end },
		{ "prensa", function(a, v1, v2)
			cerca(v2 - r2.vida, a.dano * recibe(), 1e-6, "daño")
			igual(r2.partes.brazoI, 50 - a.parte, "la parte más dañada")
		end },
		{ "reciclador", function(a, v1, v2)
			cerca(r1.vida - v1, v2 - r2.vida, 1e-6, "cura lo que quita")
		end },
		{ "escudo", function(a)
			cierto(Mando.con(r1, "coraza"), "coraza")
			cerca(r1.efectos.coraza - ahora(), a.dura, 1e-6, "dura")
		end },
		{ "enjambre", function(a, v1, v2)
			correr(1)
			cerca(v2 - r2.vida, a.dano * recibe(), a.dano * recibe() * DT * 1.5, "un segundo de drones")
		end },
		{ "tuercas", function(a, v1, v2)
			table.clear(eventos)
			correr(3)
			cerca(v2 - r2.vida, a.golpes * a.dano * recibe(), 1e-6, "todos los golpes")
			local n = 0
			for _, e in eventos do
				if e[1] == "tuerca" then
					n += 1
				end
			end
			igual(n, a.golpes, "una tuerca por golpe")
		end },
	}
	for _, c in casos do
		preparar()
		local arma = Config.ArmaLiderPorId[c[1]]
		local e = Lider.estado.equipos[1]
		e.arma = arma
		e.listos.armaLider = 0
		r1.vida = 1000
		r2.partes.brazoI, r2.partes.piernas = 50, 80
		local v1, v2 = r1.vida, r2.vida
		igual(Lider.accion(1, "armaLider"), nil, c[1])
		igual(evento("usaArmaLider")[3], c[1], c[1] .. ": evento")
		cerca(e.listos.armaLider - ahora(), arma.recarga, 1e-6, c[1] .. ": recarga")
		c[2](arma, v1, v2)
	end
end)

caso("virus del puente con líder bot: se van a los 5, 10 y 15 s", function()
	pelea()
	igual(Partida.bandos[1].tripulacion.duenos.Capitan, nil, "un bot dirige")
	Lider.saltar("cabeza")
	Pelea.paso(DT)
	igual(marcador:GetAttribute("Etapa"), "cabeza")
	local equipo = Lider.estado.equipos[1]
	equipo.proximoVirus = ahora()
	Lider.paso(DT, Pelea.estado.t)
	local V = Config.Cabeza.Virus
	igual(#equipo.virus, V.cuantos, "aparecen")
	igual(r1.modelo:GetAttribute("Virus"), V.cuantos)
	cerca(r1.debil, 1 - V.frena * V.cuantos, 1e-9, "debilitan")
	local nace = equipo.virus[1].nace
	local quedan = {}
	for _, s in { 4.9, 5.1, 10.1, 15.1 } do
		W.reloj = nace + s
		Lider.paso(DT, Pelea.estado.t)
		table.insert(quedan, #equipo.virus)
	end
	igual(table.concat(quedan, ","), "3,2,1,0", "uno a uno")
	igual(r1.debil, 1, "sin virus no debilitan")
end)

caso("la pelea acaba con un ganador tras depurar a los robots", function()
	pelea()
	pasos(1)
	Mando.herir(r2, r1, 1e6)
	pasos(1)
	igual(J.fase(), "robots", "el tope la sostiene")
	cerca(r2.vida, r2.vidaMax * Config.Desacople.Aguante, 1e-6, "al 10 %")
	Lider.saltar("cabeza")
	Pelea.estado.desacople[1].fase = "usado"
	Pelea.estado.desacople[2].fase = "usado"
	pasos(1)
	Mando.herir(r2, r1, 1e6)
	pasos(1)
	igual(J.fase(), "fin")
	igual(marcador:GetAttribute("Ganador"), 1)
	igual(marcador:GetAttribute("Etapa"), nil, "la ruta se limpia al fin")
	igual(#marcador.Botin:GetChildren(), 0, "sin botín")
	J.depurar("espera")
	pasos(1)
end)

caso("sin fallos de guion", function()
	igual(fallosDelAnfitrion(), 0, "fallos")
end)
