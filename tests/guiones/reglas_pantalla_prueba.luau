-- The match interface on the game's own rules: what each phase shows, the server's
-- announcements and notices, the buttons' requests through real clicks, the timers, the
-- help line, the action row's widths and the seat labels.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
local W = J.W
J.empezar()
local RS = W.servicio("ReplicatedStorage")
local Config = W.requerir(W.compartido.Config)
local Pantalla = W.requerir(W.cliente.Pantalla)
local marcador = RS.Partida
local robots = W.espacio.Robots
local yo = W.jugador
local Instance = { new = W.nuevo }
local Vector3 = W.geo.Vector3
local Zevozuv = W.requerir(W.compartido.Zevozuv)

local function pasos(n)
	for _ = 1, n do
		J.paso(DT, 0, 0)
	end
end

-- This frame's interface: the texts of its records, and the rectangle of each text.
local function textos()
	local n, t = J.interfaz(1280, 720)
	local lista, rect = {}, {}
	for i = 1, n do
		lista[i] = t[i]
		local b = 100 * (i - 1)
		rect[t[i]] = {
			buffer.readf32(J.dibujo, b),
			buffer.readf32(J.dibujo, b + 4),
			buffer.readf32(J.dibujo, b + 8),
			buffer.readf32(J.dibujo, b + 12),
		}
	end
	return lista, rect
end

local function hay(lista, texto)
	return table.find(lista, texto) ~= nil
end

local function empiezaCon(lista, prefijo)
	for _, t in lista do
		if string.sub(t, 1, #prefijo) == prefijo then
			return t
		end
	end
	return nil
end

local function clic(texto)
	local _, rect = textos()
	local r = rect[texto]
	cierto(r ~= nil, "no hay botón " .. texto)
	local x, y = r[1] + r[3] / 2, r[2] + r[4] / 2
	cierto(J.clic(x, y, true), "el clic en " .. texto .. " es del juego")
	J.clic(x, y, false)
	pasos(1)
end

local function saltar(destino)
	RS.Accion:FireServer("depurar", destino)
	pasos(12)
end

J.sentarse("Combate")
pasos(12)

caso("cada fase muestra su título, su reloj y lo suyo", function()
	local E = Pantalla.elementos()
	for _, c in {
		-- { phase, title prefix, texts that must be there, texts that must not }
		{ "espera", "LA PELEA EMPIEZA EN  0:", {
			"Dúo · 2 por robot\n0 votos", "Escuadra · 4 por robot\n0 votos", "Coloso · 8 por robot\n0 votos",
			"🤖 Bots: Normal\ntoca para cambiar", "👊 Combate\nTú", "🪚 Sierra", "Levantarse\n[Z]", "🎥 Vista\nPuente\n[V]",
		}, {} },
		{ "tanques", "ETAPA 1 · EL LABERINTO  1:", { "Vulcano: 0 puntos", "Glaciar: 0 puntos" }, { "👊 Combate\nTú" } },
		{ "zords", "ETAPA 2 · EL PISO ES LAVA  1:", { "Vulcano: 0 puntos" }, { "Dúo · 2 por robot\n0 votos" } },
		{ "fusion", "¡FUSIÓN!  0:", { "👊 Combate\nTú" }, { "Vulcano: 0 puntos" } },
		{ "robots", "ETAPA FINAL · ROBOTS  4:", { "🎥 Vista\nSeguir\n[V]" }, { "Dúo · 2 por robot\n0 votos" } },
		{ "fin", "FIN DE LA PELEA  0:", {}, { "🪚 Sierra" } },
	} do
		if J.fase() ~= c[1] then
			saltar(c[1])
		end
		pasos(7)
		igual(J.fase(), c[1])
		local lista = textos()
		cierto(empiezaCon(lista, c[2]) ~= nil, c[1] .. ": título " .. c[2] .. " en " .. mostrar(E.titulo.Text))
		for _, t in c[3] do
			cierto(hay(lista, t), c[1] .. ": falta " .. mostrar(t))
		end
		for _, t in c[4] do
			cierto(not hay(lista, t), c[1] .. ": sobra " .. mostrar(t))
		end
		cierto(#E.ayuda.Text > 0, c[1] .. ": hay línea de ayuda")
	end
	-- The final fight: team bars carry the robots' health, the workshop its parts.
	saltar("robots")
	pasos(7)
	local lista = textos()
	local vida = robots.Vulcano:GetAttribute("Vida")
	cierto(string.find(table.concat(lista, "|"), " (Vulcano): " .. vida, 1, true) ~= nil,
		"la barra del equipo lleva la vida del robot")
	local taller = Pantalla.elementos().taller.Text
	cierto(string.find(taller, '<font color="#8ce6a0">Piernas: 100 %</font>', 1, true) ~= nil, "taller: " .. taller)
	cierto(hay(lista, "👊 Combate\nGolpe demoledor") or hay(lista, "👊 Combate\nGolpe demoledor [3]"), "la tarjeta propia da la habilidad")
	igual(fallosDelAnfitrion(), 0, "sin fallos de los guiones")
	saltar("espera")
end)

caso("anuncios y avisos de los eventos del servidor", function()
	local E = Pantalla.elementos()
	local function evento(...)
		RS.Accion:FireAllClients(...)
	end
	for _, c in {
		-- { event and arguments, expected big announcement (nil: none) }
		{ { "invasion" }, "¡INVASIÓN DE VIRUS!\nCada uno vale 30 puntos" },
		{ { "chance", 1 }, "¡DESACOPLE LISTO!\nEl líder puede soltar los vehículos" },
		{ { "chance", 2 }, "Glaciar puede desacoplarse" },
		{ { "desacople", 1 }, "¡DESACOPLE!\nRompan al robot rival" },
		{ { "desacople", 2 }, "¡GLACIAR SE DESACOPLA!\nDefiendan al robot" },
		{ { "duelo" }, "¡DUELO LÁSER DE LÍDERES!\nTres derribos ganan" },
		{ { "puertas", 0 }, nil },
		{ { "puertas", 1 }, "¡SE ABREN LAS PUERTAS!\nAhora es de dos contra dos" },
		{ { "puertas", 2 }, "¡LA PLAZA ESTÁ ABIERTA!\nTodos al centro" },
		{ { "etapa", "naves" }, nil },
		{ { "etapa", "chatarra" }, "👑 Desguace\nJunta chatarra con tu robotito y llévala a tu robot" },
		{ { "armaLider", 1, "iman" }, "¡GANASTE EL ARMA ESPECIAL!\n🧲 Imán colosal: Jala al rival, lo aturde y le pega" },
		{ { "armaLider", 2, "prensa" }, "Glaciar ganó 🔨 Prensa compactadora" },
		{ { "virusPuente", 1 }, "🐛 ¡VIRUS EN EL PUENTE!\nEl líder debe levantarse a quitarlos" },
		{ { "virusPuente", 2 }, nil },
		{ { "finDuelo", 0 }, "Duelo empatado" },
		{ { "finDuelo", 2 }, "GLACIAR GANA EL DUELO\nVida, habilidades listas y más daño" },
		{ { "liderCae", 1 }, "¡CAYÓ TU LÍDER!\nAguanten sin refuerzos unos segundos" },
		{ { "liderCae", 2 }, "¡TUMBARON AL LÍDER DE GLACIAR!\nTu equipo pega más fuerte" },
		{ { "rota", 1, "piernas" }, "¡AVERÍA! Piernas\nEl robot casi no camina" },
		{ { "rota", 2, "escudo" }, "¡Le rompieron a Glaciar: Generador de escudo!" },
		{ { "comodin", 0, "sale" }, "🃏 ¡HAY COMODÍN!\nUn bot va solo contra todos: elimínenlo" },
		{ { "comodin", 2, "fuera" }, "🃏 ¡GLACIAR ELIMINÓ AL COMODÍN!" },
		{ { "comodin", 0, "fuera" }, "🃏 ¡EL COMODÍN QUEDÓ FUERA!" },
		{ { "comodin", 0, "mision" }, nil },
		{ { "comodin", 0, "listo" }, "🃏 EL COMODÍN CUMPLIÓ\nEl ganador tendrá que pelear contra él" },
		{ { "comodin", 2, "revancha" }, "🃏 ¡REVANCHA!\nUn bot toma el robot de Glaciar" },
	} do
		E.anuncio.Text = "-"
		E.anuncio.Visible = false
		evento(table.unpack(c[1]))
		local que = table.concat(c[1], " ")
		if c[2] == nil then
			igual(E.anuncio.Visible, false, que .. ": sin anuncio")
		else
			igual(E.anuncio.Text, c[2], que)
			igual(E.anuncio.Visible, true, que .. ": visible")
		end
	end
	marcador:SetAttribute("Comodin", yo.UserId)
	evento("comodin", 0, "sale")
	igual(E.anuncio.Text, "🃏 ERES EL COMODÍN\nSolo contra los dos equipos: sobrevive hasta la final")
	evento("comodin", 0, "mision")
	igual(E.anuncio.Text, "🃏 ¡MISIÓN CUMPLIDA!")
	marcador:SetAttribute("Comodin", nil)

	-- Small notices, and the personal lines of a knock-down.
	local unidades = marcador:FindFirstChild("Unidades")
	local function unidad(clave, equipo, rol, dueno)
		local u = Instance.new("Configuration")
		u.Name = clave
		u:SetAttribute("Equipo", equipo)
		u:SetAttribute("Rol", rol)
		u:SetAttribute("Dueno", dueno)
		u.Parent = unidades
		return u
	end
	local mia, suya = unidad("9_3", 1, 3, yo.UserId), unidad("9_4", 2, 4, nil)
	for _, c in {
		{ { "habilidad", 2, "Sensores" }, "Glaciar: 📡 Punto débil" },
		{ { "tecnica", 2, 1 }, "⚔️ Kensei: ¡Corte relámpago!" },
		{ { "arsenal", 1, 4 }, "Vulcano: 🔥 Lanzallamas gigante" },
		{ { "agarra", Vector3.new(0, 6, 0), 2, "coraza" }, "Glaciar agarró 🪨 Coraza" },
		{ { "robo", "9_4", "tesla" }, "🃏 El comodín robó ⚡ Tesla" },
		{ { "disfraz", "9_4", 5 }, "🃏 El comodín se disfrazó: los bots no lo ven" },
		{ { "derribo", 1, "sierra", "9_3", "9_4" }, "💥 ¡Derribaste a 🤖 Bobina!" },
		{ { "derribo", 2, "lava", "9_4", "9_3" }, "Te derribó 🤖 Bobina y acabaste en la lava" },
		{ { "derribo", 2, "laser", "9_4", "9_3" }, "Te derribó 🤖 Bobina con 🔴 Láser" },
		{ { "derribo", 2, "laser", "nadie", "9_3" }, "Te derribó un rival con 🔴 Láser" },
		{ { "quemado", "9_3" }, "🔥 Te tragó la lava" },
		{ { "refuerzo", "9_4", "9_3", 1 }, "👑 ¡Tu líder te reforzó! Vida, escudo y más fuerza" },
		{ { "aviso", "Hola" }, "Hola" },
	} do
		E.aviso.Text = "-"
		evento(table.unpack(c[1]))
		igual(E.aviso.Text, c[2], c[1][1])
	end
	mia:Destroy()
	suya:Destroy()
	-- A malformed event is dropped without touching the interface.
	E.aviso.Text = "-"
	evento("rota", "x", {})
	evento(42)
	igual(E.aviso.Text, "-")
	pasos(1)
end)

caso("los avisos y anuncios duran lo suyo y el más nuevo manda", function()
	local E = Pantalla.elementos()
	Pantalla.anunciar("largo", nil, 8)
	pasos(150) -- 2.5 s
	igual(E.anuncio.Visible, true, "a los 2.5 s sigue")
	pasos(12) -- 2.7 s
	igual(E.anuncio.Visible, false, "a los 2.6 s se fue aunque pidió 8")
	Pantalla.avisar("uno")
	pasos(90) -- 1.5 s
	Pantalla.avisar("dos")
	pasos(90) -- 3 s after the first
	igual(E.aviso.Visible, true, "el temporizador del primero no esconde el segundo")
	igual(E.aviso.Text, "dos")
	pasos(66) -- 2.6 s after the second
	igual(E.aviso.Visible, false, "el segundo dura sus 2.5 s")
	Pantalla.subtitular("¡Qué golpe!")
	igual(E.subtitulo.Text, "🎙️ ¡Qué golpe!")
end)

caso("los botones mandan lo que dicen", function()
	igual(J.fase(), "espera")
	pasos(7)
	for _, c in {
		-- { button text, what must change }
		{ "Coloso · 8 por robot\n0 votos", function()
			return marcador:GetAttribute("Votos8") == 1 or nil
		end },
		{ "🔥 Lanzallamas", function()
			return yo:GetAttribute("Arma") == "fuego" or nil
		end },
		{ "Zord: 🐾 Terrestre\n[U]", function()
			return yo:GetAttribute("Clase") == "aereo" or nil
		end },
	} do
		clic(c[1])
		pasos(20)
		cierto(c[2](), "el botón " .. c[1] .. " no mandó su pedido")
	end
	-- A robot type nobody has: its button is just its name.
	local libre = nil
	for _, t in Zevozuv.Lista do
		if t.id ~= robots.Vulcano:GetAttribute("Zelan") and t.id ~= robots.Glaciar:GetAttribute("Zelan")
			and t.id ~= yo:GetAttribute("Zelan") then
			libre = t
		end
	end
	clic(libre.icono .. " " .. libre.nombre)
	pasos(2)
	igual(yo:GetAttribute("Zelan"), libre.id, "el hangar pide el robot")
	local bots = marcador:GetAttribute("Bots")
	pasos(7)
	clic("🤖 Bots: " .. Config.Bots.Niveles[bots].nombre .. "\ntoca para cambiar")
	igual(marcador:GetAttribute("Bots"), bots % 3 + 1, "bots cambia de nivel")
	-- A crew card: a free role is taken, one's own seat is explained.
	pasos(7)
	clic("🚀 Misiles\n🤖 Pistón")
	igual(robots.Vulcano:GetAttribute("RolMisiles"), yo.UserId, "la tarjeta libre se toma")
	pasos(7)
	clic("🚀 Misiles\nTú")
	igual(robots.Vulcano:GetAttribute("RolMisiles"), nil, "la propia se suelta")
	pasos(7)
	local lista = textos()
	cierto(hay(lista, "🔥 Lanzallamas"), "el arma propia sigue a la vista")
	igual(fallosDelAnfitrion(), 0, "sin fallos de los guiones")
end)

caso("línea de ayuda según lo que hace la persona", function()
	local E = Pantalla.elementos()
	local unidades = marcador:FindFirstChild("Unidades")
	local u = Instance.new("Configuration")
	u:SetAttribute("Vida", 80)
	u:SetAttribute("Tipo", "tanque")
	u:SetAttribute("Equipo", 1)
	u.Parent = unidades
	local m = Instance.new("Model")
	m:SetAttribute("Zelan", "espada")
	local base = { fase = "tanques", numero = 1, equipo = Config.Equipos[1], modelo = m,
		robots = { robots.Vulcano, robots.Glaciar }, sentado = "Combate", teclas = {}, clase = "aereo" }
	local function con(cambios)
		local d = table.clone(base)
		for k, v in cambios do
			d[k] = v
		end
		return d
	end
	for i, c in {
		{ { duelo = { 2, 1, vida = 60 } }, "DUELO LÁSER  ·  Derribos 2 - 1 (gana quien llegue a 3)  ·  Tu vida: 60  ·  Apunta con la cámara" },
		{ { duelo = { 0, 0, montado = true } }, "DUELO LÁSER  ·  Derribos 0 - 0 (gana quien llegue a 3)  ·  Tu vida: 0  ·  🤖 ¡Montas el Zelancito!" },
		{ { sentado = false }, "Acércate a un puesto y siéntate para jugar" },
		{ { unidad = u }, "Vida 80  ·  Maneja con WASD o la palanca  ·  " .. Config.Fases.tanques.meta },
		{ { unidad = u, esTactil = true, zona = Vector3.new(0, 1, 0) }, "Vida 80  ·  Maneja con la palanca  ·  🟢 La zona de energía es suya: ¡defiéndanla!" },
		{ { unidad = u, zona = Vector3.new(0, 3, 0) }, "Vida 80  ·  Maneja con WASD o la palanca  ·  🟡 Zona disputada: saquen a los rivales" },
		{ { unidad = u, comodin = "🃏 Derriba a 2 vehículos" }, "Vida 80  ·  Maneja con WASD o la palanca  ·  🃏 Derriba a 2 vehículos" },
		{ {}, "Este modo ya está lleno: entras en la pelea final" },
		{ { fase = "fusion" }, "Los zords se unen y forman al robot" },
		{ { fase = "fin" }, "En un momento empieza otra pelea" },
		{ { fase = "robots", botin = Config.Botin[1] }, "⚔️ Plasma de combate al alcance: Ataques mucho más fuertes 16 s" },
		{ { fase = "espera" }, "Elige arma, robot final y clase de zord  ·  🦅 Aéreo: Vuela sobre la lava mientras le dure la energía y cae en picada" },
		{ { fase = "robots" }, "🦿 Un bot mueve el robot  ·  Tus habilidades se cargan en las tarjetas de arriba" },
		{ { fase = "espera", piloto = true }, "Mueve el robot con WASD o la palanca  ·  Práctica: todavía no hay daño" },
		{ { fase = "robots", piloto = true }, "🦿 TÚ MUEVES EL ROBOT con WASD o la palanca  ·  Acércate al botín para que lo agarren" },
	} do
		m:SetAttribute("RolPiloto", if c[1].piloto then yo.UserId else nil)
		local d = con(c[1])
		if d.sentado == false then
			d.sentado = nil
		end
		Pantalla.mostrar(d)
		igual(E.ayuda.Text, c[2], "caso " .. i)
	end
	u:SetAttribute("Vida", 0)
	Pantalla.mostrar(con({ unidad = u }))
	igual(E.ayuda.Text, "Te derribaron: puedes cambiar de arma antes de volver")
	u:Destroy()
end)

caso("con 20 botones cada uno mide 58", function()
	local m = Instance.new("Model")
	for _, r in Config.Roles do
		m:SetAttribute("Rol" .. r.id, yo.UserId)
	end
	m:SetAttribute("Zelan", "espada")
	m:SetAttribute("Desacople", "listo")
	m:SetAttribute("ArmaLider", "iman")
	local d = { fase = "robots", numero = 1, equipo = Config.Equipos[1], modelo = m, robots = { m, robots.Glaciar },
		sentado = "Combate", teclas = {}, cabeza = true, puedeClase = true, naveLibre = true, botin = Config.Botin[1],
		vista = "Seguir" }
	Pantalla.mostrar(d)
	igual(Pantalla.visibles, 20)
	local _, rect = textos()
	for _, id in { "golpeI", "vista", "ojos", "armaLider", "levantarse" } do
		local b = Pantalla.botones[id]
		cierto(b.Visible, id .. " visible")
		local r = rect[b.Text]
		cierto(r ~= nil, id .. " dibujado")
		cerca(r[3], 58, 1e-4, id .. ": ancho")
		cerca(r[4], 70, 1e-4, id .. ": alto")
	end
	igual(Pantalla.botones.desacoplar.Text, "🧩 DESACOPLAR")
	igual(Pantalla.botones.agarrar.Text, "🖐️ Agarrar\nPlasma de combate")
	igual(Pantalla.botones.subir.Text, "🚀 Subir a una nave")
	igual(Pantalla.botones.vista.Text, "🎥 Vista\nSeguir")
	igual(Pantalla.botones.quitarVirus.Visible, false, "sin virus no se quitan")
	m:Destroy()
	pasos(7)
end)

caso("los rótulos de los asientos se esconden al sentarse", function()
	local nave = W.espacio.Naves[Config.Equipos[1].nave]
	local rotulo = nave.Combate.Rotulo
	cierto(J.sentado(), "sentado en Combate")
	pasos(7)
	igual(rotulo.Enabled, false, "escondido mientras está sentado")
	J.levantarse()
	pasos(8)
	igual(rotulo.Enabled, true, "a la vista de pie")
	igual(nave.Piloto.Rotulo.Texto.Text, "🦿 Piloto\nMueve el robot", "en la espera, la tarea")
	J.sentarse("Combate")
	pasos(8)
	igual(rotulo.Enabled, false)
	igual(fallosDelAnfitrion(), 0, "sin fallos de los guiones")
end)

caso("con el mando: arma, clase y robot, y las etiquetas del mando", function()
	if J.fase() ~= "espera" then
		saltar("espera")
	end
	local function boton(tecla)
		J.tecla(tecla, "Gamepad1", true)
		J.tecla(tecla, "Gamepad1", false)
		pasos(12)
	end
	for _, c in {
		-- { gamepad button, attribute of the person that must change }
		{ "DPadUp", "Arma" },
		{ "DPadRight", "Clase" },
		{ "ButtonSelect", "Zelan" },
	} do
		local antes = yo:GetAttribute(c[2])
		boton(c[1])
		cierto(yo:GetAttribute(c[2]) ~= nil and yo:GetAttribute(c[2]) ~= antes, c[1] .. " cambia " .. c[2])
	end
	local E = Pantalla.elementos()
	cierto(string.find(E.armaTexto.Text, "  ·  [Cruceta ↑] siguiente", 1, true) ~= nil, E.armaTexto.Text)
	cierto(string.find(E.robotTexto.Text, "  ·  [Select] siguiente", 1, true) ~= nil, E.robotTexto.Text)
	igual(Pantalla.botones.levantarse.Text, "Levantarse\n[Cruceta ←]")
	-- Back on the keyboard, its labels come back.
	J.tecla("F24", "Keyboard", true)
	J.tecla("F24", "Keyboard", false)
	pasos(7)
	igual(Pantalla.botones.levantarse.Text, "Levantarse\n[Z]")
	igual(fallosDelAnfitrion(), 0, "sin fallos de los guiones")
end)
